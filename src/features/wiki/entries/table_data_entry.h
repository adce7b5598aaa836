// What most entries share: one registry key that is also their table, a localised type name, and
// the detail-page address "app://enddrawer/detail/" + key + "?id=" + id.
#pragma once

#include <string_view>

#include "ui/game/wiki/data_entry.h"

class TableDataEntry : public DataEntry {
 public:
  // Local::tr of the type key with its default text.
  QString typeName() const override;
  // The loaded table named by the key (subType is ignored).
  DataTD* dataTable(std::optional<std::string_view> subType = std::nullopt) const override;
  QString url(const EntryRow& row) const override;

  // The registry key (and table name).
  std::string_view key() const { return key_; }

 protected:
  // The picture of `icon` kept in proportion and centred in its place (medals, title words).
  static QWidget* centredPicture(const AssetImageRef& icon);

  // All three must be string literals (they are kept as views).
  TableDataEntry(std::string_view key, std::string_view typeKey, std::string_view typeDefault)
      : key_(key), typeKey_(typeKey), typeDefault_(typeDefault) {}

 private:
  std::string_view key_;
  std::string_view typeKey_;
  std::string_view typeDefault_;
};
