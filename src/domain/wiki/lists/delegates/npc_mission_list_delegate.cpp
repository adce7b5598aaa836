/*
 * Configures the mission list. Groups split on "_IsSideMission"; within a group, missions sort by
 * parent chapter, then child chapter, then id. Header text comes from Local::getNPCMissionSource,
 * fed the raw flag value.
 */
#include "domain/wiki/lists/delegates/npc_mission_list_delegate.h"

#include <tuple>

#include "domain/filters/source_filters.h"
#include "domain/filters/star_filter.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/lists/row_order.h"

std::string NpcMissionListDelegate::title() const {
  return Local::tr("loc_qyrn_missions", {.def = "使命"});
}

void NpcMissionListDelegate::initFilters() {
  filters = {std::make_shared<StarFilter>("activities"), std::make_shared<MissionSourceFilter>()};
}

std::string NpcMissionListDelegate::processor(const EntryRow& row, const ListDelegate& filtering) const {
  const std::int64_t id = row.id();
  return Local::getSearchableName(id, &Local::getNPCMissionName) + std::to_string(id);
}

std::int64_t NpcMissionListDelegate::groupKey(const EntryRow& row) {
  return orderInt(row, "_IsSideMission");
}

void NpcMissionListDelegate::organize(ListRows& rows) const {
  sortRowsBy(rows, [](const EntryRow& r) {
    // A mission without a child chapter (−1) comes after its chapter's numbered ones.
    const std::int64_t child = orderInt(r, "_ChildChapterId");
    // E.g. in one parent chapter, children 2, −1 and 1 order as 1, 2, then the −1 row (sorted as
    // 999); a real child id of 999 or more would sort with or after it.
    return std::make_tuple(groupKey(r), orderInt(r, "_ParentChapterId"), child == -1 ? 999 : child, r.id());
  });
}

std::optional<ListGroups> NpcMissionListDelegate::countGroups(const ListRows& rows) const {
  return countGroupRuns(rows, &groupKey);
}

std::optional<std::string> NpcMissionListDelegate::groupTitle(std::int64_t key) const {
  return Local::getNPCMissionSource(key);
}
