// Weapons of all fourteen types under the one key "weapons". The row's weapon type (its
// "weapon_type" cell) picks the icon, the name's table and the attributes: sharpness for the
// melee types, the stat chips, the phial of the switch axe and the charge blade, four skills;
// bowguns show no element, bowguns and bows no sharpness.
#pragma once

#include "features/wiki/entries/table_data_entry.h"

class DataEntryWeapon : public TableDataEntry {
 public:
  DataEntryWeapon();
  // The weapon-type table named by `subType` (callers pass the list's sub type or
  // Cache::findSubTypeName("weapons", id)); null without one.
  DataTD* dataTable(std::optional<std::string_view> subType = std::nullopt) const override;
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;
  // The rarity badge over the weapon's slots (shown as weapon-type slots).
  QWidget* buildIconSuffix(const EntryRow& row) const override;
  DataAttributes attributes(const EntryRow& row) const override;
};
