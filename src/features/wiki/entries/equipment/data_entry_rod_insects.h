// Kinsects ("rodinsectdata"): item icon 141 for hit type 1, 142 otherwise, in the rarity colour.
// The kinsect detail page reads the crafting data through the static operations, from the
// kinsect's first related "rodinsectrecipedata" row; a kinsect without a recipe row gives 0.
#pragma once

#include <cstdint>

#include "features/wiki/entries/table_data_entry.h"

class DataEntryRodInsects : public TableDataEntry {
 public:
  DataEntryRodInsects();
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;

  // 18 − "_Rare".
  static std::int64_t rarity(const DataTDRow& row);
  // "unlock_quest_id", "unlock_mon_id" and "unlock_item_id" of the first recipe row.
  static std::int64_t craftUnlockQuestId(const DataTDRow& row);
  static std::int64_t craftUnlockKeyEnemyId(const DataTDRow& row);
  static std::int64_t craftUnlockKeyItemId(const DataTDRow& row);
  // Element i of "item_ids" of the first recipe row (0 past its end).
  static std::int64_t craftMatId(const DataTDRow& row, int i);
};
