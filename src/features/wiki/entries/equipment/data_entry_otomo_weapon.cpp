/*
 * Builds the companion's weapons. The name is looked up by the row's id with the second-name flag
 * passed through, and the icon and its tint come whole from OtomoRow::weaponIcon on the table row.
 */
#include "features/wiki/entries/equipment/data_entry_otomo_weapon.h"

#include "domain/gamedata/local.h"
#include "domain/gamedata/otomo_row.h"
#include "ui/game/wiki/wiki_layout.h"

DataEntryOtomoWeapon::DataEntryOtomoWeapon()
    : TableDataEntry("otomoweapondata", "loc_qyrn_otomo_weapons", "Tobbi武器") {}

QString DataEntryOtomoWeapon::entryName(const EntryRow& row, bool second) const {
  return wiki_detail::qs(Local::getOtomoWeaponName(entryId(row), second));
}

AssetImageRef DataEntryOtomoWeapon::iconRef(const EntryRow& row) const {
  return OtomoRow::weaponIcon(row.table());
}
