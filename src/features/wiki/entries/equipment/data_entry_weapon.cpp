/*
 * Builds weapons. All weapon types share the key "weapons" but live in separate tables, so
 * dataTable needs a sub type to name one. The row's weapon type branches the name lookup, the icon
 * and the attributes. Rarity tints the icon and sets the badge drawn over the weapon-type slots.
 */
#include "features/wiki/entries/equipment/data_entry_weapon.h"

#include "domain/gamedata/local.h"
#include "domain/gamedata/weapon_row.h"
#include "domain/gamedata/weapon_type.h"
#include "features/wiki/views/attr_skills.h"
#include "features/wiki/views/attr_slots.h"
#include "features/wiki/views/attr_weapon_phials.h"
#include "features/wiki/views/attr_weapon_sharpness.h"
#include "features/wiki/views/attr_weapon_stats.h"
#include "features/wiki/views/entry_marks.h"
#include "ui/game/wiki/wiki_layout.h"
#include "ui/kit/wiki_assets.h"

DataEntryWeapon::DataEntryWeapon() : TableDataEntry("weapons", "loc_qyrn_weapons", "武器") {}

DataTD* DataEntryWeapon::dataTable(std::optional<std::string_view> subType) const {
  // Without a sub type this returns null, unlike the base class, which ignores the sub type and
  // looks up its key.
  return subType ? Cache::loadedTable(*subType) : nullptr;
}

QString DataEntryWeapon::entryName(const EntryRow& row, bool second) const {
  const DataTDRow& weapon = row.table();
  // The weapon type is passed too, because an id alone does not pick the type's name list.
  return wiki_detail::qs(
      Local::getWeaponName(entryId(row), static_cast<int>(WeaponRow::weaponType(weapon)), second));
}

AssetImageRef DataEntryWeapon::iconRef(const EntryRow& row) const {
  const DataTDRow& weapon = row.table();
  return {shared_wiki_widgets::weaponIconName(static_cast<int>(WeaponRow::weaponType(weapon))).toStdString(),
          ImageTint::rarity(WeaponRow::rarity(weapon))};
}

QWidget* DataEntryWeapon::buildIconSuffix(const EntryRow& row) const {
  return EntryMarks::badgeOverSlots(WeaponRow::rarity(row.table()), AttrSlots::weapon().widgetBuilder(row));
}

DataAttributes DataEntryWeapon::attributes(const EntryRow& row) const {
  const DataTDRow& weapon = row.table();
  const std::int64_t type = WeaponRow::weaponType(weapon);
  DataAttributes list;
  // The push order is the display order. Sharpness comes only if hasSharpness, then attack and
  // affinity, element only if hasElement, then defence bonus.
  if (WeaponRow::hasSharpness(weapon)) list.push_back(std::make_unique<AttrMeleeWeaponSharpness>());
  list.push_back(std::make_unique<AttrWeaponAttack>());
  list.push_back(std::make_unique<AttrAffinity>());
  if (WeaponRow::hasElement(weapon)) list.push_back(std::make_unique<AttrWeaponElement>());
  list.push_back(std::make_unique<AttrDefenceBonus>());
  // A type equals at most one of the two indices, so a weapon gets at most one phial attribute.
  if (type == weaponTypeIndex(WeaponType::slashaxe)) list.push_back(std::make_unique<AttrSlashAxePhial>());
  if (type == weaponTypeIndex(WeaponType::chargeaxe))
    list.push_back(std::make_unique<AttrChargeBladePhial>());
  list.push_back(std::make_unique<AttrSkills>(SkillLines::ofTable(&WeaponRow::skillId),
                                              SkillLines::ofTable(&WeaponRow::skillLevel), 4));
  return list;
}
