/*
 * Typed reads over rows: list wrappers that either point at a row's own list or own a made one,
 * and rowread helpers that report a missing column, a wrong kind or an index past the end as
 * TypeError or RangeError naming the row. The wrappers pick their source by a null pointer, and
 * firstRelated builds on firstRelatedOrNull, which builds on related.
 */
#include "domain/gamedata/row_values.h"

#include <variant>

#include "base/sdk/core/errors.h"
#include "domain/gamedata/cell_read.h"

namespace {

[[noreturn]] void pastEnd(std::size_t i, std::size_t size) {
  throw RangeError("list index " + std::to_string(i) + " out of range (" + std::to_string(size) +
                   " elements)");
}

}  // namespace

std::int64_t RowIntList::at(std::size_t i) const {
  // get() yields the row's list or the made one, so this one bound check covers both.
  const TdIntList& list = get();
  if (i >= list.size()) pastEnd(i, list.size());
  return list[i];
}

std::size_t CellList::size() const {
  // A null row cell means a made list; a row cell holding no list kind counts as empty, so at()
  // throws for every index.
  if (rowCell_ == nullptr) return made_.size();
  if (const auto* ints = std::get_if<TdIntList>(rowCell_)) return ints->size();
  if (const auto* doubles = std::get_if<TdDoubleList>(rowCell_)) return doubles->size();
  if (const auto* texts = std::get_if<TdTextList>(rowCell_)) return texts->size();
  return 0;
}

TdValue CellList::at(std::size_t i) const {
  if (rowCell_ == nullptr) {
    if (i >= made_.size()) pastEnd(i, made_.size());
    return made_[i];
  }
  // Past the size check the last branch can only be a text list, since any other kind has size 0
  // and already threw; each element comes back as a new cell.
  const std::size_t n = size();
  if (i >= n) pastEnd(i, n);
  if (const auto* ints = std::get_if<TdIntList>(rowCell_)) return TdValue((*ints)[i]);
  if (const auto* doubles = std::get_if<TdDoubleList>(rowCell_)) return TdValue((*doubles)[i]);
  return TdValue(std::get<TdTextList>(*rowCell_)[i]);
}

namespace rowread {

std::int64_t intOr0(const DataTDRow& row, std::string_view column) {
  // A missing column is answered with 0 here; a present cell of another kind still goes to
  // cellInt.
  if (row.getField(column) == nullptr) return 0;
  return cellInt(row, column);
}

std::int64_t intAt(const DataTDRow& row, std::string_view column, int i) {
  const TdIntList& list = cellIntList(row, column);
  if (i < 0 || static_cast<std::size_t>(i) >= list.size()) {
    throw RangeError("element " + std::to_string(i) + " of \"" + std::string(column) + "\" of row " +
                     idText(row) + " out of range (" + std::to_string(list.size()) + " elements)");
  }
  return list[static_cast<std::size_t>(i)];
}

std::int64_t rarity(const DataTDRow& row) {
  // For example _Rare 15 gives 3.
  return 18 - cellInt(row, "_Rare");
}

const std::vector<DataTDRow*>& related(const DataTDRow& row, std::string_view table) {
  const std::vector<DataTDRow*>* list = row.related(table);
  // Null means no relation was linked under that name, a TypeError; an empty list is a valid
  // answer and is returned as is.
  if (list == nullptr) {
    throw TypeError("row " + idText(row) + " has no related rows of \"" + std::string(table) +
                    "\": the relation was not linked");
  }
  return *list;
}

const DataTDRow& firstRelated(const DataTDRow& row, std::string_view table) {
  const DataTDRow* first = firstRelatedOrNull(row, table);
  if (first == nullptr) {
    throw RangeError("row " + idText(row) + " has no related row of \"" + std::string(table) + "\"");
  }
  return *first;
}

const DataTDRow* firstRelatedOrNull(const DataTDRow& row, std::string_view table) {
  // Going through related means an unlinked relation still throws TypeError here; only an empty
  // list gives null.
  const std::vector<DataTDRow*>& list = related(row, table);
  return list.empty() ? nullptr : list.front();
}

std::string assetNamePart(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  if (cell != nullptr) {
    if (const auto* v = std::get_if<std::int64_t>(cell)) return std::to_string(*v);
    if (const auto* v = std::get_if<std::string>(cell)) return *v;
  }
  if (cell == nullptr)
    throw TypeError("row " + idText(row) + " has no column \"" + std::string(column) + "\"");
  throw TypeError("column \"" + std::string(column) + "\" of row " + idText(row) +
                  " is neither an integer nor a text: " + tdValueToString(*cell));
}

std::string idText(const DataTDRow& row) {
  // The first value serves as the id; an empty row gives "?" so messages can still be built.
  return row.values.empty() ? std::string("?") : tdValueToString(row.values[0]);
}

}  // namespace rowread
