/*
 * Builds decorations. The icon is chosen by slot size and tinted with the row's "_IconColor" game
 * colour, not its rarity. Rarity only picks the badge. The attributes are limited to two skill
 * lines.
 */
#include "features/wiki/entries/equipment/data_entry_decor.h"

#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/row_values.h"
#include "features/wiki/views/attr_skills.h"
#include "features/wiki/views/entry_marks.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/kit/wiki_assets.h"

DataEntryDecor::DataEntryDecor() : TableDataEntry("accessorydata", "loc_qyrn_decors", "装饰品") {}

QString DataEntryDecor::entryName(const EntryRow& row, bool second) const {
  return wiki_detail::qs(Local::getDecorName(entryId(row), second));
}

AssetImageRef DataEntryDecor::iconRef(const EntryRow& row) const {
  const DataTDRow& decor = row.table();
  // The stored size is passed to storedInt with 0 as its second argument, then narrowed to int to
  // pick the jewel icon.
  const int size = static_cast<int>(wiki_detail::storedInt(DecorRow::size(decor), 0));
  // The tint is the game colour of "_IconColor", as DecorRow::color resolves it.
  return {shared_wiki_widgets::decorIconName(size).toStdString(),
          ImageTint::gameColor(rowread::intOr0(decor, "_IconColor"))};
}

QWidget* DataEntryDecor::buildIconSuffix(const EntryRow& row) const {
  return EntryMarks::rarityBadge(DecorRow::rarity(row.table()));
}

DataAttributes DataEntryDecor::attributes(const EntryRow&) const {
  DataAttributes list;
  // The 2 limits a decoration to two skill lines.
  list.push_back(std::make_unique<AttrSkills>(SkillLines::ofTable(&DecorRow::skillId),
                                              SkillLines::ofTable(&DecorRow::skillLevel), 2));
  return list;
}
