/*
 * The wiki list of companion weapons: star and rarity filters over the companion-weapon data, a
 * search text of the searchable name followed by the id, and rows in descending index order.
 */
#include "domain/wiki/lists/delegates/otomo_weapon_list_delegate.h"

#include <tuple>

#include "domain/filters/equipment_filters.h"
#include "domain/filters/star_filter.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/lists/row_order.h"

std::string OtomoWeaponListDelegate::title() const {
  return Local::tr("loc_qyrn_otomo_weapons", {.def = "Tobbi武器"});
}

void OtomoWeaponListDelegate::initFilters() {
  filters = {std::make_shared<StarFilter>("otomoweapondata"), RarityFilter::otomoweapon()};
}

std::string OtomoWeaponListDelegate::processor(const EntryRow& row, const ListDelegate& filtering) const {
  const std::int64_t id = row.id();
  // Appending the decimal id lets a keyword typed as digits match the entry; id 12 adds "12" after
  // the name.
  return Local::getSearchableName(id, &Local::getOtomoWeaponName) + std::to_string(id);
}

void OtomoWeaponListDelegate::organize(ListRows& rows) const {
  sortByIndexDescending(rows);
}
