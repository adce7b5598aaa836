/*
 * The wiki quest list, with star and quest-source filters, grouped by quest source. Rows are
 * sorted by source and then id, countGroups counts the runs of equal sources over that order, and
 * each group header is the source's localised name.
 */
#include "domain/wiki/lists/delegates/quest_list_delegate.h"

#include <tuple>

#include "domain/filters/source_filters.h"
#include "domain/filters/star_filter.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/lists/row_order.h"

std::string QuestListDelegate::title() const {
  return Local::tr("loc_qyrn_quests", {.def = "任务"});
}

void QuestListDelegate::initFilters() {
  filters = {std::make_shared<StarFilter>("quests"), std::make_shared<QuestSourceFilter>()};
}

std::string QuestListDelegate::processor(const EntryRow& row, const ListDelegate& filtering) const {
  const std::int64_t id = row.id();
  return Local::getSearchableName(id, &Local::getQuestName) + std::to_string(id);
}

// The group key is the row's "_QuestSource" integer; organize, countGroups and the group titles
// all read it, so they agree.
std::int64_t QuestListDelegate::groupKey(const EntryRow& row) {
  return orderInt(row, "_QuestSource");
}

void QuestListDelegate::organize(ListRows& rows) const {
  // Sorting by source first makes each source's rows contiguous, which countGroupRuns needs
  // because it counts runs, not distinct keys: unsorted keys 2, 1, 2 would give three groups
  // instead of two.
  sortRowsBy(rows, [](const EntryRow& r) { return std::make_tuple(groupKey(r), r.id()); });
}

std::optional<ListGroups> QuestListDelegate::countGroups(const ListRows& rows) const {
  return countGroupRuns(rows, &groupKey);
}

std::optional<std::string> QuestListDelegate::groupTitle(std::int64_t key) const {
  return Local::getQuestSourceName(key);
}
