// The locked-gear card: the armour piece of each part and the talisman every result must use.
// Lines for positions 0–5 of `lockGear` (position 6, the weapon, belongs to the weapon card).
#pragma once

#include <cstdint>
#include <optional>

#include "features/pages/build/options/build_option.h"
#include "features/pages/build/options/build_options.h"

class BuildOptionLockedGear : public BuildOption {
 public:
  const char* expandKey() const override { return "build_option_lock_gears"; }
  // What a tap on the name of the line at `position` opens.
  build_options::SelectCallback makeSelectCallback(int position);

 protected:
  BuildOptionWidget* build(SimulatorPreset& preset) override;
  void assignDefault(SimulatorPreset& preset) override;
};
