/*
 * Wiki entry for the otomo weapon table. Names come from the localised weapon names by entry id,
 * and icons come from the row's table data.
 */
#include "wiki/entries/equipment/data_entry_otomo_weapon.h"

#include "app/kit/wiki/wiki_layout.h"
#include "gamedata/local.h"
#include "gamedata/otomo_row.h"

DataEntryOtomoWeapon::DataEntryOtomoWeapon()
    : TableDataEntry("otomoweapondata", "loc_qyrn_otomo_weapons", "Tobbi武器") {}

QString DataEntryOtomoWeapon::entryName(const EntryRow& row, bool second) const {
  return wiki_detail::qs(Local::getOtomoWeaponName(entryId(row), second));
}

AssetImageRef DataEntryOtomoWeapon::iconRef(const EntryRow& row) const {
  return OtomoRow::weaponIcon(row.table());
}
