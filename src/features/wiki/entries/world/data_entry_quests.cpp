/*
 * Describes quest rows: the icon name follows the quest type and carries no tint, and a level mark
 * stands next to the name.
 */
#include "features/wiki/entries/world/data_entry_quests.h"

#include "domain/gamedata/local.h"
#include "domain/gamedata/quest_row.h"
#include "features/wiki/views/entry_marks.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/kit/wiki_assets.h"

DataEntryQuests::DataEntryQuests() : TableDataEntry("quests", "loc_qyrn_quests", "任务") {}

QString DataEntryQuests::entryName(const EntryRow& row, bool second) const {
  return wiki_detail::qs(Local::getQuestName(entryId(row), second));
}

AssetImageRef DataEntryQuests::iconRef(const EntryRow& row) const {
  return {shared_wiki_widgets::questIconName(QuestRow::type(row.table())).toStdString(), {}};
}

NameBuilder DataEntryQuests::buildNameSuffix(const EntryRow& row) const {
  // A level that falls back reaches questLevel as 0.
  return EntryMarks::questLevel(wiki_detail::storedInt(QuestRow::level(row.table()), 0));
}
