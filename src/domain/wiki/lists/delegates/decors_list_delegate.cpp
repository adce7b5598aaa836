/*
 * Wires the wiki decoration list to DecorsListDelegateMix: order, groups and search text all come
 * from the mix, so they match the other decoration lists; only the title and the four filters
 * (star, rarity, type, slot) are its own.
 */
#include "domain/wiki/lists/delegates/decors_list_delegate.h"

#include <tuple>

#include "domain/filters/decor_filters.h"
#include "domain/filters/equipment_filters.h"
#include "domain/filters/star_filter.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/lists/decors_list_mix.h"
#include "domain/wiki/lists/row_order.h"

std::string DecorsListDelegate::title() const {
  return Local::tr("loc_qyrn_decors_list", {.def = "装饰品一览"});
}

void DecorsListDelegate::initFilters() {
  filters = {std::make_shared<StarFilter>("accessorydata"), RarityFilter::decor(),
             std::make_shared<DecorTypeFilter>(), std::make_shared<DecorSlotFilter>()};
}

std::string DecorsListDelegate::processor(const EntryRow& row, const ListDelegate& filtering) const {
  return DecorsListDelegateMix::processor(row);
}

void DecorsListDelegate::organize(ListRows& rows) const {
  DecorsListDelegateMix::organize(rows);
}

std::optional<ListGroups> DecorsListDelegate::countGroups(const ListRows& rows) const {
  // Groups are runs of equal slot level, which depends on organize having put them together.
  return DecorsListDelegateMix::countGroups(rows);
}
