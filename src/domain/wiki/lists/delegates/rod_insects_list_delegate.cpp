/*
 * The wiki kinsect list: one star filter over "rodinsectdata", rows in descending index order, and
 * the base class's search text taken from the entry name.
 */
#include "domain/wiki/lists/delegates/rod_insects_list_delegate.h"

#include <tuple>

#include "domain/filters/star_filter.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/lists/row_order.h"

std::string RodInsectsListDelegate::title() const {
  return Local::tr("RefEquipment_0001_010_0", {.def = "猎虫"});
}

void RodInsectsListDelegate::initFilters() {
  filters = {std::make_shared<StarFilter>("rodinsectdata")};
}

void RodInsectsListDelegate::organize(ListRows& rows) const {
  sortByIndexDescending(rows);
}
