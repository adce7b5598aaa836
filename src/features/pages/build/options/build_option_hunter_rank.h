// The rank card: which rank tiers of gear the search may use — some of 0, 1 and 2, never none,
// in the order the user switched them on.
#pragma once

#include "features/pages/build/options/build_option.h"

class SharedRadioGroup;

class BuildOptionHunterRank : public BuildOption {
 public:
  const char* expandKey() const override { return "build_option_hunter_rank"; }

 protected:
  BuildOptionWidget* build(SimulatorPreset& preset) override;
  void assignDefault(SimulatorPreset& preset) override;
};
