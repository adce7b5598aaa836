/*
 * Builds armour pieces, and every rarity use goes through rarityOf. It reads the rarity only when
 * the piece has a related "armorseriesdata" row. Without one, iconRef tints as rarity 0 and
 * buildIconSuffix shows the slots with no badge. The same rarityOf call runs for both the icon and
 * the suffix, so a broken piece goes through it twice per card.
 */
#include "features/wiki/entries/equipment/data_entry_armor.h"

#include <set>

#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/local.h"
#include "features/wiki/views/attr_armor_resist_defence.h"
#include "features/wiki/views/attr_skills.h"
#include "features/wiki/views/attr_slots.h"
#include "features/wiki/views/entry_marks.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/kit/wiki_assets.h"

DataEntryArmor::DataEntryArmor() : TableDataEntry("armordata", "loc_qyrn_armors", "防具") {}

std::optional<std::int64_t> DataEntryArmor::rarityOf(const DataTDRow& armor) {
  const std::vector<DataTDRow*>* series = armor.related("armorseriesdata");
  // A null related list and an empty one both count as no series, and then ArmorRow::rarity is
  // never called.
  if (series != nullptr && !series->empty()) return ArmorRow::rarity(armor);
  // Interface thread only; the set only grows by the broken rows met.
  static std::set<std::int64_t> reported;
  const std::int64_t id = EntryRow(armor).id();
  if (reported.insert(id).second)
    wiki_detail::wikiLog().warning("armour " + std::to_string(id) +
                                   " has no armour series: shown without rarity");
  return std::nullopt;
}

QString DataEntryArmor::entryName(const EntryRow& row, bool second) const {
  return wiki_detail::qs(Local::getArmorName(entryId(row), second));
}

AssetImageRef DataEntryArmor::iconRef(const EntryRow& row) const {
  const DataTDRow& armor = row.table();
  // The armour type picks the icon. value_or(0) turns a missing series into the rarity-0 tint
  // instead of failing.
  return {shared_wiki_widgets::armorIconName(static_cast<int>(ArmorRow::armorType(armor))).toStdString(),
          ImageTint::rarity(rarityOf(armor).value_or(0))};
}

QWidget* DataEntryArmor::buildIconSuffix(const EntryRow& row) const {
  const std::optional<std::int64_t> rarity = rarityOf(row.table());
  // The slots are built whether or not there is a rarity, so a piece with no series still shows
  // them.
  QWidget* slots = AttrSlots().widgetBuilder(row);
  if (rarity) return EntryMarks::badgeOverSlots(*rarity, slots);
  return slots;
}

DataAttributes DataEntryArmor::attributes(const EntryRow&) const {
  DataAttributes list;
  list.push_back(std::make_unique<AttrArmorResistDefence>());
  // It is pushed after defence, so the skills come below it. The 7 limits the piece to seven skill
  // lines.
  list.push_back(std::make_unique<AttrSkills>(SkillLines::ofTable(&ArmorRow::skillId),
                                              SkillLines::ofTable(&ArmorRow::skillLevel), 7));
  return list;
}
