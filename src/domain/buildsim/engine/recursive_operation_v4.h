// Search variant 4: no weapon phase. The weapon skills are placed by the final phase with all
// others, and a talisman or weapon with weapon-skill value is placed at once when twice its value
// covers the weapon-skill value still required.
#pragma once

#include "domain/buildsim/engine/recursive_operation.h"

class RecursiveOperationV4 : public RecursiveOperation {
 public:
  static constexpr int kWeaponValue = 103;

  using RecursiveOperation::RecursiveOperation;

 protected:
  int firstSearchState() const override { return kFinal; }
  int candidateState() const override;
  Step variantState() override;
  bool slotsAtLeast(const GearData& candidate, const GearData& g) const override;
};
