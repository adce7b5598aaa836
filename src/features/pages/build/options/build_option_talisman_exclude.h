// The talisman exclusion card: talismans no result may use (one of the user's own is stored as
// minus its id).
#pragma once

#include "features/pages/build/options/build_option_exclude.h"

class BuildOptionTalismanExclude : public BuildOptionExclude {
 public:
  const char* expandKey() const override { return "build_option_talisman_exclude"; }
  std::string pickerUrl(std::optional<std::int64_t> highlight) const override;

 protected:
  SharedList<std::int64_t>& list(SimulatorPreset& preset) const override;
  int kindOf(std::int64_t) const override { return 7; }
  QString title() const override;
  QString explanation() const override;
};
