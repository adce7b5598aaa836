/*
 * Configures the wiki list of these armour rows: a star filter on "otomoarmordata", a rarity
 * filter, name plus id as search text, and index-descending order.
 */
#include "domain/wiki/lists/delegates/otomo_armor_list_delegate.h"

#include <tuple>

#include "domain/filters/equipment_filters.h"
#include "domain/filters/star_filter.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/lists/row_order.h"

std::string OtomoArmorListDelegate::title() const {
  return Local::tr("loc_qyrn_otomo_armors", {.def = "Tobbi防具"});
}

void OtomoArmorListDelegate::initFilters() {
  filters = {std::make_shared<StarFilter>("otomoarmordata"), RarityFilter::otomoweapon()};
}

std::string OtomoArmorListDelegate::processor(const EntryRow& row, const ListDelegate& filtering) const {
  const std::int64_t id = row.id();
  return Local::getSearchableName(id, &Local::getOtomoArmorName) + std::to_string(id);
}

void OtomoArmorListDelegate::organize(ListRows& rows) const {
  sortByIndexDescending(rows);
}
