// One row of a TD table, and the related rows that the relations engine hangs on it.
#pragma once

#include <cstddef>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "base/sdk/formats/td_value.h"

class DataTD;
class DataTDRow;

// Related rows by table name. A map object of its own (shared through a pointer) because a row
// copy made by CustomTDRow::from shares it with its source row.
using TdExtMap = std::map<std::string, std::vector<DataTDRow*>, std::less<>>;

class DataTDRow {
 public:
  DataTDRow() = default;
  DataTDRow(DataTD* table, std::shared_ptr<TdExtMap> related, std::vector<TdValue> cells)
      : td(table), ext(std::move(related)), values(std::move(cells)) {}
  virtual ~DataTDRow() = default;
  DataTDRow(const DataTDRow&) = default;
  DataTDRow& operator=(const DataTDRow&) = default;
  DataTDRow(DataTDRow&&) = default;
  DataTDRow& operator=(DataTDRow&&) = default;

  // The table the row belongs to; not owned.
  DataTD* td = nullptr;
  // Related rows of other tables by table name. Null until something is linked to the row (most
  // rows of most tables never are); TdOp::addExtField and CustomTDRow::from create it.
  std::shared_ptr<TdExtMap> ext;
  // One value per column in column order; values[0] is the row's id.
  std::vector<TdValue> values;

  // Element i of `values`; RangeError for a bad index.
  const TdValue& value(std::size_t i) const;
  const TdValue& operator[](std::size_t i) const { return value(i); }
  const TdValue& id() const { return value(0); }

  // The cell in the named column, null when the table has no such column.
  virtual const TdValue* getField(std::string_view name) const;

  // The related-rows map, created empty when the row had none.
  TdExtMap& extMap();
  // The related rows of that table, null when no list was made under that name.
  const std::vector<DataTDRow*>* related(std::string_view tableName) const;
};
