/*
 * Typed reads of game-row cells for the search caches. A stored cell that is absent or of another
 * kind raises TypeError naming the row by its first value.
 */
#include "domain/buildsim/coordinator/search_table_reads.h"

#include <string>
#include <variant>

#include "base/sdk/core/errors.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cell_read.h"

namespace search_reads {

namespace {

[[noreturn]] void wrongSearchCell(const DataTDRow& row, std::string_view what, std::string_view kind) {
  // "?" stands in the message for a row with no values.
  throw TypeError(std::string(what) + " of row " +
                  (row.values.empty() ? std::string("?") : tdValueToString(row.values[0])) + " is not " +
                  std::string(kind));
}

}  // namespace

std::int64_t intAtOr0(const DataTDRow& row, std::string_view column, std::size_t i) {
  const TdIntList& list = cellIntList(row, column);
  // E.g. a list {3, 1} read at 2 gives 0.
  return i < list.size() ? list[i] : 0;
}

std::int64_t storedInt(StoredCell cell, const DataTDRow& row, std::string_view what) {
  const auto* v = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
  // A null cell is reported like one of the wrong kind.
  if (v == nullptr) wrongSearchCell(row, what, "an integer");
  return *v;
}

std::vector<std::int64_t> storedIntList(StoredCell cell, const DataTDRow& row, std::string_view what) {
  const auto* v = cell == nullptr ? nullptr : std::get_if<TdIntList>(cell);
  if (v == nullptr) wrongSearchCell(row, what, "an integer list");
  return {v->begin(), v->end()};
}

}  // namespace search_reads
