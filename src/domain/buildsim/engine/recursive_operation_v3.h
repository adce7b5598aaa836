// Search variant 3: no weapon phase, and weapons judged by a weapon test of their own
// (isWeaponBad) during the walk. The candidate list is ordered without the weapon-skill key.
#pragma once

#include "domain/buildsim/engine/recursive_operation.h"

class RecursiveOperationV3 : public RecursiveOperation {
 public:
  static constexpr int kWeaponTest = 102;

  using RecursiveOperation::RecursiveOperation;

 protected:
  int firstSearchState() const override { return kFinal; }
  int candidateState() const override;
  Step variantState() override;
  bool slotsAtLeast(const GearData& candidate, const GearData& g) const override;
};
