// Armour pieces ("armordata"). A piece takes its rarity from its armour series; a piece whose
// series row is missing (broken downloaded data) shows its icon at rarity 0 and no badge, and is
// logged once.
#pragma once

#include <optional>

#include "features/wiki/entries/table_data_entry.h"

class DataEntryArmor : public TableDataEntry {
 public:
  DataEntryArmor();
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;
  // The rarity badge over the piece's slots.
  QWidget* buildIconSuffix(const EntryRow& row) const override;
  // Defence and resistances, then up to seven skills.
  DataAttributes attributes(const EntryRow& row) const override;

  // The piece's rarity, or none when it has no series row.
  static std::optional<std::int64_t> rarityOf(const DataTDRow& armor);
};
