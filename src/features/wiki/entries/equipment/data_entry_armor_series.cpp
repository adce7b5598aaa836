/*
 * Builds armour series from the series row. The row's rarity sets both the set icon's tint and the
 * badge, and the name comes from the row's id.
 */
#include "features/wiki/entries/equipment/data_entry_armor_series.h"

#include "domain/gamedata/armor_series_row.h"
#include "domain/gamedata/local.h"
#include "features/wiki/views/entry_marks.h"
#include "ui/game/wiki/wiki_layout.h"

DataEntryArmorSeries::DataEntryArmorSeries()
    : TableDataEntry("armorseriesdata", "loc_qyrn_armor_series", "防具系列") {}

QString DataEntryArmorSeries::entryName(const EntryRow& row, bool second) const {
  return wiki_detail::qs(Local::getArmorSeriesName(entryId(row), second));
}

AssetImageRef DataEntryArmorSeries::iconRef(const EntryRow& row) const {
  return {"gameui/armor_set", ImageTint::rarity(ArmorSeriesRow::rarity(row.table()))};
}

QWidget* DataEntryArmorSeries::buildIconSuffix(const EntryRow& row) const {
  return EntryMarks::rarityBadge(ArmorSeriesRow::rarity(row.table()));
}

// The row is not read, so every series gets the same gap box after its name.
NameBuilder DataEntryArmorSeries::buildNameSuffix(const EntryRow&) const {
  return EntryMarks::nameGapBox();
}
