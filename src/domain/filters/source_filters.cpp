/*
 * Filters for the mission and quest lists. Each keeps rows whose source cell, read through
 * MissionRow or QuestRow, equals the chosen value. Unlike most filters, they return every row
 * instead of refusing when no value is chosen.
 */
#include "domain/filters/source_filters.h"

#include "domain/gamedata/local.h"
#include "domain/gamedata/mission_row.h"
#include "domain/gamedata/quest_row.h"

// --- MissionSourceFilter --------------------------------------------------------------------------

ListRows MissionSourceFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  if (values.empty()) return rows;
  const std::int64_t side = values[0];
  // A mission whose side flag is not a readable integer never matches.
  return keepRows(
      rows, [side](const EntryRow& row) { return intCell(MissionRow::isSideMission(row.table())) == side; });
}

std::string MissionSourceFilter::showName() const {
  return Local::tr("loc_qyrn_filter_mission_source", {.def = "使命分类"});
}

// --- QuestSourceFilter ----------------------------------------------------------------------------

ListRows QuestSourceFilter::apply(const ListRows& rows, const ListDelegateBase*) const {
  if (values.empty()) return rows;
  // Quest sources start at 1, so choice 0 matches "_QuestSource" 1 and choice 2 matches 3.
  const std::int64_t source = values[0] + 1;
  return keepRows(rows,
                  [source](const EntryRow& row) { return intCell(QuestRow::source(row.table())) == source; });
}

std::string QuestSourceFilter::showName() const {
  return Local::tr("loc_qyrn_filter_quest_source", {.def = "任务分类"});
}
