/*
 * Builds the companion's armour. The name is looked up by the row's id with the second-name flag
 * passed through, and the icon and its tint come whole from OtomoRow::armorIcon.
 */
#include "features/wiki/entries/equipment/data_entry_otomo_armor.h"

#include "domain/gamedata/local.h"
#include "domain/gamedata/otomo_row.h"
#include "ui/game/wiki/wiki_layout.h"

DataEntryOtomoArmor::DataEntryOtomoArmor()
    : TableDataEntry("otomoarmordata", "loc_qyrn_otomo_armors", "Tobbi防具") {}

QString DataEntryOtomoArmor::entryName(const EntryRow& row, bool second) const {
  return wiki_detail::qs(Local::getOtomoArmorName(entryId(row), second));
}

AssetImageRef DataEntryOtomoArmor::iconRef(const EntryRow& row) const {
  return OtomoRow::armorIcon(row.table());
}
