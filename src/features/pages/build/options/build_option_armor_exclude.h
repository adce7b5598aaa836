// The armour exclusion card: armour no result may use (a piece of the user's own is stored as
// minus its id).
#pragma once

#include "features/pages/build/options/build_option_exclude.h"

class BuildOptionArmorExclude : public BuildOptionExclude {
 public:
  const char* expandKey() const override { return "build_option_armors_exclude"; }
  std::string pickerUrl(std::optional<std::int64_t> highlight) const override;

 protected:
  SharedList<std::int64_t>& list(SimulatorPreset& preset) const override;
  // The armour's part; −1 for a piece of the user's own or one the tables no longer hold.
  int kindOf(std::int64_t id) const override;
  QString title() const override;
  QString explanation() const override;
};
