/*
 * Bounds-checked cell access, lookup of a cell by column name through the owning table, and the
 * related-rows map, created on first use, that TdOp linking fills and `related` reads.
 */
#include "base/sdk/formats/data_td_row.h"

#include "base/sdk/core/errors.h"
#include "base/sdk/formats/data_td.h"

const TdValue& DataTDRow::value(std::size_t i) const {
  if (i >= values.size()) {
    throw RangeError("row value index " + std::to_string(i) + " out of range (" +
                     std::to_string(values.size()) + " values)");
  }
  return values[i];
}

const TdValue* DataTDRow::getField(std::string_view name) const {
  if (td == nullptr) return nullptr;
  const int col = td->getCol(name);
  // A column the table has but this row holds no cell for also gives null.
  if (col < 0 || static_cast<std::size_t>(col) >= values.size()) return nullptr;
  return &values[static_cast<std::size_t>(col)];
}

TdExtMap& DataTDRow::extMap() {
  if (!ext) ext = std::make_shared<TdExtMap>();
  return *ext;
}

const std::vector<DataTDRow*>* DataTDRow::related(std::string_view tableName) const {
  if (!ext) return nullptr;
  auto it = ext->find(tableName);
  return it == ext->end() ? nullptr : &it->second;
}
