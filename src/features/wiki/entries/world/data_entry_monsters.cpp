/*
 * Describes monster rows: the name is looked up by entry id, and the icon comes from
 * MonsterRow::icon over the whole row.
 */
#include "features/wiki/entries/world/data_entry_monsters.h"

#include "domain/gamedata/local.h"
#include "domain/gamedata/monster_row.h"
#include "features/wiki/views/entry_marks.h"
#include "ui/game/wiki/wiki_layout.h"

DataEntryMonsters::DataEntryMonsters() : TableDataEntry("monsters", "loc_qyrn_monsters", "怪物") {}

QString DataEntryMonsters::entryName(const EntryRow& row, bool second) const {
  return wiki_detail::qs(Local::getMonsterName(entryId(row), second));
}

AssetImageRef DataEntryMonsters::iconRef(const EntryRow& row) const {
  return MonsterRow::icon(row.table());
}

// The suffix ignores the row, so every monster gets the same mark after its name.
NameBuilder DataEntryMonsters::buildNameSuffix(const EntryRow&) const {
  return EntryMarks::nameGapBox();
}
