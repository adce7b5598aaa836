/*
 * Configures the wiki monster list. Rows are grouped by the size MonsterRow::monsterSizeOfId
 * derives from the id, sorted by that size then by cell 1 of the row, and counted into groups as
 * runs of the same key. Header text comes from Local::getMonsterSizeName.
 */
#include "domain/wiki/lists/delegates/monsters_list_delegate.h"

#include <tuple>

#include "domain/filters/monster_filters.h"
#include "domain/filters/star_filter.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/monster_row.h"
#include "domain/wiki/lists/row_order.h"

std::string MonstersListDelegate::title() const {
  return Local::tr("loc_qyrn_monsters", {.def = "怪物"});
}

void MonstersListDelegate::initFilters() {
  filters = {std::make_shared<StarFilter>("monsters"), std::make_shared<DlcFilter>(),
             std::make_shared<MonsterSizeFilter>(), std::make_shared<MonsterRaceFilter>()};
}

std::string MonstersListDelegate::processor(const EntryRow& row, const ListDelegate& filtering) const {
  const std::int64_t id = row.id();
  // The cast picks one getMonsterName overload as the name function; the alias follows the id, so
  // a monster is found by either name.
  return Local::getSearchableName(id, static_cast<Local::NameFunction>(&Local::getMonsterName)) +
         std::to_string(id) + Local::getMonsterNameAlias(id);
}

std::int64_t MonstersListDelegate::groupKey(const EntryRow& row) {
  return MonsterRow::monsterSizeOfId(row.id());
}

void MonstersListDelegate::organize(ListRows& rows) const {
  // Within a size group, order follows cell 1 of the row, not the id.
  sortRowsBy(rows, [](const EntryRow& r) { return std::make_tuple(groupKey(r), orderCell(r, 1)); });
}

std::optional<ListGroups> MonstersListDelegate::countGroups(const ListRows& rows) const {
  return countGroupRuns(rows, &groupKey);
}

std::optional<std::string> MonstersListDelegate::groupTitle(std::int64_t key) const {
  return Local::getMonsterSizeName(key);
}
