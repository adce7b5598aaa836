/*
 * Builds the talisman entry from its table row: the name is looked up by the row's id, and the
 * row's rarity tints the talisman icon and picks the badge. The constructor's key "amuletdata" is
 * also the table name, so the table lookup and the detail address come from TableDataEntry.
 */
#include "features/wiki/entries/equipment/data_entry_amulet.h"

#include "domain/gamedata/amulet_row.h"
#include "domain/gamedata/local.h"
#include "features/wiki/views/attr_skills.h"
#include "features/wiki/views/entry_marks.h"
#include "ui/game/wiki/wiki_layout.h"

DataEntryAmulet::DataEntryAmulet() : TableDataEntry("amuletdata", "loc_qyrn_amulets", "护石") {}

QString DataEntryAmulet::entryName(const EntryRow& row, bool second) const {
  return wiki_detail::qs(Local::getAmuletName(entryId(row), second));
}

AssetImageRef DataEntryAmulet::iconRef(const EntryRow& row) const {
  return {"gameui/talisman", ImageTint::rarity(AmuletRow::rarity(row.table()))};
}

QWidget* DataEntryAmulet::buildIconSuffix(const EntryRow& row) const {
  return EntryMarks::rarityBadge(AmuletRow::rarity(row.table()));
}

DataAttributes DataEntryAmulet::attributes(const EntryRow&) const {
  DataAttributes list;
  // The skill ids and levels are read from the row's own columns, and the 3 limits the entry to
  // three skill lines.
  list.push_back(std::make_unique<AttrSkills>(SkillLines::ofTable(&AmuletRow::skillId),
                                              SkillLines::ofTable(&AmuletRow::skillLevel), 3));
  return list;
}
