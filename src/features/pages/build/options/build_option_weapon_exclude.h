// The weapon exclusion card: weapons no result may use. A marked weapon opens the list of its own
// weapon type; the plain chooser opens on the long swords.
#pragma once

#include "features/pages/build/options/build_option_exclude.h"

class BuildOptionWeaponExclude : public BuildOptionExclude {
 public:
  const char* expandKey() const override { return "build_option_weapon_exclude"; }
  std::string pickerUrl(std::optional<std::int64_t> highlight) const override;

 protected:
  SharedList<std::int64_t>& list(SimulatorPreset& preset) const override;
  int kindOf(std::int64_t) const override { return 6; }
  QString title() const override;
  QString explanation() const override;
};
