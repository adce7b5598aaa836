// The user's own saved talismans ("customamulet"). Its rows are `UserTalisman` records, not table
// rows: the entry has no table, its name is the default talisman name of the rarity, and its
// address opens the talisman editor ("app://sub/edit/talisman?id=" + id).
#pragma once

#include "ui/game/wiki/data_entry.h"

class DataEntryCustomAmulet : public DataEntry {
 public:
  QString typeName() const override;
  // None: the talisman pickers list the user's talismans themselves.
  DataTD* dataTable(std::optional<std::string_view> subType = std::nullopt) const override;
  QString entryName(const EntryRow& row, bool second = false) const override;
  AssetImageRef iconRef(const EntryRow& row) const override;
  // The rarity badge over the talisman's slots.
  QWidget* buildIconSuffix(const EntryRow& row) const override;
  DataAttributes attributes(const EntryRow& row) const override;
  QString url(const EntryRow& row) const override;
};
