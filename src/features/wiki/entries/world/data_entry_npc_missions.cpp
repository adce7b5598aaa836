/*
 * Describes NPC-mission rows, where the side-mission flag picks the icon and decides whether a
 * chapter tag is shown before the name.
 */
#include "features/wiki/entries/world/data_entry_npc_missions.h"

#include "domain/gamedata/local.h"
#include "domain/gamedata/mission_row.h"
#include "domain/wiki/values/entry_values.h"
#include "features/wiki/views/entry_marks.h"
#include "ui/game/wiki/wiki_layout.h"

DataEntryNpcMissions::DataEntryNpcMissions() : TableDataEntry("activities", "loc_qyrn_missions", "使命") {}

// Compared with 1 using the fallback 0, so a flag that falls back counts as a main mission here.
bool DataEntryNpcMissions::isSideMission(const DataTDRow& row) {
  return wiki_detail::storedInt(MissionRow::isSideMission(row), 0) == 1;
}

QString DataEntryNpcMissions::entryName(const EntryRow& row, bool second) const {
  return wiki_detail::qs(Local::getNPCMissionName(entryId(row), second));
}

AssetImageRef DataEntryNpcMissions::iconRef(const EntryRow& row) const {
  return EntryValues::missionIcon(isSideMission(row.table()));
}

NameBuilder DataEntryNpcMissions::buildNameSuffix(const EntryRow& row) const {
  // The fallback below is -1, not 0 as in isSideMission, so a mission whose flag falls back gets
  // the main-mission icon but no chapter tag.
  const DataTDRow& mission = row.table();
  // Only a main mission (the flag is 0) carries its chapter.
  if (wiki_detail::storedInt(MissionRow::isSideMission(mission), -1) != 0) return {};
  return EntryMarks::missionChapter(wiki_detail::qs(MissionRow::missionNumberName(mission)));
}
