/*
 * Reads integer cells from a row's table row, by column name or by position, falling back to 0 for
 * anything unreadable, and builds the two "_Index" orders on sortRowsBy.
 */
#include "domain/wiki/lists/row_order.h"

#include <tuple>
#include <variant>

#include "base/sdk/formats/data_td_row.h"

std::int64_t orderInt(const EntryRow& row, std::string_view column) {
  const DataTDRow* table = row.tableRow();
  const TdValue* cell = table ? table->getField(column) : nullptr;
  const auto* v = cell ? std::get_if<std::int64_t>(cell) : nullptr;
  return v ? *v : 0;
}

std::int64_t orderCell(const EntryRow& row, std::size_t index) {
  const DataTDRow* table = row.tableRow();
  if (!table || index >= table->values.size()) return 0;
  const auto* v = std::get_if<std::int64_t>(&table->values[index]);
  return v ? *v : 0;
}

void sortByIndexDescending(ListRows& rows) {
  // Negating the index lets the ascending tuple comparison put larger indexes first, with id
  // breaking ties: indexes 5 and 9 sort as 9, then 5.
  sortRowsBy(rows, [](const EntryRow& r) { return std::make_tuple(-orderInt(r, "_Index"), r.id()); });
}

void sortByIndexAscending(ListRows& rows) {
  sortRowsBy(rows, [](const EntryRow& r) { return std::make_tuple(orderInt(r, "_Index"), r.id()); });
}
