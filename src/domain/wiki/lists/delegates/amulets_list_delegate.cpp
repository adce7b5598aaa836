/*
 * Configures the wiki talisman list: star and rarity filters, highest "_Index" first, and the
 * search text from searchText. searchText is static, so the talisman choosers build the same text
 * without a list instance, and processor ignores the filtering list it is given.
 */
#include "domain/wiki/lists/delegates/amulets_list_delegate.h"

#include <tuple>

#include "domain/filters/equipment_filters.h"
#include "domain/filters/star_filter.h"
#include "domain/gamedata/amulet_row.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/lists/row_order.h"

std::string AmuletsListDelegate::title() const {
  return Local::tr("loc_qyrn_amulets_list", {.def = "护石一览"});
}

void AmuletsListDelegate::initFilters() {
  filters = {std::make_shared<StarFilter>("amuletdata"), RarityFilter::amulet()};
}

std::string AmuletsListDelegate::processor(const EntryRow& row, const ListDelegate& filtering) const {
  return searchText(row);
}

std::string AmuletsListDelegate::searchText(const EntryRow& row) {
  const DataTDRow& amulet = row.table();
  const std::int64_t id = row.id();
  std::string text = Local::getSearchableName(id, &Local::getAmuletName);
  // Up to three skills: the first always contributes, even with an id of 0 or below; the others
  // only with a positive id. E.g. skills 12 at level 2 and 0 give name, skill 12's name, "2", then
  // the id.
  for (int i = 0; i < 3; ++i) {
    const std::int64_t skill = AmuletRow::skillId(amulet, i);
    if (i > 0 && skill <= 0) continue;
    text += Local::getSearchableName(skill, &Local::getSkillName) +
            std::to_string(AmuletRow::skillLevel(amulet, i));
  }
  return text + std::to_string(id);
}

void AmuletsListDelegate::organize(ListRows& rows) const {
  sortByIndexDescending(rows);
}
