/*
 * Configures the wiki medal list: one star filter, index-ascending order, and search text from the
 * medal's name and info text.
 */
#include "domain/wiki/lists/delegates/medal_list_delegate.h"

#include <tuple>

#include "domain/filters/star_filter.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/lists/row_order.h"

std::string MedalListDelegate::title() const {
  return Local::tr("loc_qyrn_medals", {.def = "勋章"});
}

void MedalListDelegate::initFilters() {
  filters = {std::make_shared<StarFilter>("medaldata")};
}

std::string MedalListDelegate::processor(const EntryRow& row, const ListDelegate& filtering) const {
  const std::int64_t id = row.id();
  // Unlike the other lists here, no id is appended to the search text.
  return Local::getSearchableName(id, &Local::getMedalName) +
         Local::getSearchableName(id, &Local::getMedalInfo);
}

void MedalListDelegate::organize(ListRows& rows) const {
  sortByIndexAscending(rows);
}
