/*
 * Supplies the weapon exclusion card with the pieces its BuildOptionExclude base asks for: the
 * picker address, the preset list it edits, and its title and explanation texts.
 */
#include "features/pages/build/options/build_option_weapon_exclude.h"

#include "base/buildsim/records/simulator_preset.h"
#include "domain/pages/build/picker_urls.h"
#include "features/pages/build/options/option_texts.h"

std::string BuildOptionWeaponExclude::pickerUrl(std::optional<std::int64_t> highlight) const {
  // Without a marked weapon the picker opens with no type named. A marked weapon opens the list of
  // its own type with it highlighted.
  if (!highlight) return picker_urls::excludeWeapon();
  return picker_urls::excludeWeapon(picker_urls::weaponTypeNameOf(*highlight), *highlight);
}

SharedList<std::int64_t>& BuildOptionWeaponExclude::list(SimulatorPreset& preset) const {
  return preset.excludeWeapon;
}

QString BuildOptionWeaponExclude::title() const {
  return option_texts::tr("loc_qyrn_exclude_weapons", "排除武器");
}

QString BuildOptionWeaponExclude::explanation() const {
  return option_texts::tr("loc_qyrn_select_exclude_weapons_comment",
                          "选择要排除的武器；搜索时将过滤掉包含这些武器的配装结果。");
}
