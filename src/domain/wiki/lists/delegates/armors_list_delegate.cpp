/*
 * Sets up the wiki armour list: slot, part, rarity and skill-count filters, index-descending
 * order, and search text built by Local::getArmorSearchName from the row's table data rather than
 * from the id.
 */
#include "domain/wiki/lists/delegates/armors_list_delegate.h"

#include <tuple>

#include "domain/filters/equipment_filters.h"
#include "domain/filters/star_filter.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/lists/row_order.h"

std::string ArmorsListDelegate::title() const {
  return Local::tr("loc_qyrn_armors_list", {.def = "防具一览"});
}

void ArmorsListDelegate::initFilters() {
  filters = {SlotsFilter::armor(), std::make_shared<ArmorPartFilter>(), RarityFilter::armor(),
             SkillNumFilter::armor()};
}

std::string ArmorsListDelegate::processor(const EntryRow& row, const ListDelegate& filtering) const {
  return Local::getArmorSearchName(row.table());
}

void ArmorsListDelegate::organize(ListRows& rows) const {
  sortByIndexDescending(rows);
}
