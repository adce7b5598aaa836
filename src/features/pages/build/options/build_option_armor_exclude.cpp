/*
 * Fills in the armour exclusion card: the chooser address, the preset's excludeArmor list, each
 * entry's armour part, and the card's title and note.
 */
#include "features/pages/build/options/build_option_armor_exclude.h"

#include "base/buildsim/records/simulator_preset.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/cache.h"
#include "domain/pages/build/picker_urls.h"
#include "features/pages/build/options/option_texts.h"

std::string BuildOptionArmorExclude::pickerUrl(std::optional<std::int64_t> highlight) const {
  return picker_urls::excludeArmor(highlight);
}

SharedList<std::int64_t>& BuildOptionArmorExclude::list(SimulatorPreset& preset) const {
  return preset.excludeArmor;
}

int BuildOptionArmorExclude::kindOf(std::int64_t id) const {
  if (id < 0) return -1;
  // The lookup is the safe form, so an id the armour table lacks yields a null row rather than
  // stopping the card.
  const DataTDRow* row = Cache::getTableRowByIDSafely("armordata", id);
  // The row's armour type becomes the int kind that the gear line takes.
  return row ? static_cast<int>(ArmorRow::armorType(*row)) : -1;
}

QString BuildOptionArmorExclude::title() const {
  return option_texts::tr("loc_qyrn_exclude_armors", "排除防具");
}

QString BuildOptionArmorExclude::explanation() const {
  return option_texts::tr("loc_qyrn_select_exclude_armors_comment",
                          "选择要排除的防具；搜索时将过滤掉包含这些防具的配装结果。");
}
