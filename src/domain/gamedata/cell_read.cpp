/*
 * Reads typed cells out of table rows and throws TypeError whenever a cell is missing or holds
 * another kind of value. Every reader sends its failure through one helper, so each message names
 * the column and the row's first cell.
 */
#include "domain/gamedata/cell_read.h"

#include <string>

#include "base/sdk/core/errors.h"

namespace {

// Never returns. A null cell means the row has no such column; otherwise the message shows the
// cell's text. A row with no values is named "?".
[[noreturn]] void wrongKind(const DataTDRow& row, std::string_view column, const TdValue* cell,
                            std::string_view wanted) {
  const std::string id = row.values.empty() ? std::string("?") : tdValueToString(row.values[0]);
  if (cell == nullptr) {
    throw TypeError("row " + id + " has no column \"" + std::string(column) + "\"");
  }
  throw TypeError("column \"" + std::string(column) + "\" of row " + id + " is not " + std::string(wanted) +
                  ": " + tdValueToString(*cell));
}

}  // namespace

std::int64_t cellInt(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  if (cell != nullptr) {
    if (const auto* v = std::get_if<std::int64_t>(cell)) return *v;
  }
  wrongKind(row, column, cell, "an integer");
}

// The reference points into the row, so it is valid only while the row lives and is unchanged.
const TdIntList& cellIntList(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  if (cell != nullptr) {
    if (const auto* v = std::get_if<TdIntList>(cell)) return *v;
  }
  wrongKind(row, column, cell, "a list of integers");
}

std::int64_t rowIntId(const DataTDRow& row) {
  if (!row.values.empty()) {
    if (const auto* v = std::get_if<std::int64_t>(&row.values[0])) return *v;
    throw TypeError("row id is not an integer: " + tdValueToString(row.values[0]));
  }
  throw TypeError("row without cells");
}
