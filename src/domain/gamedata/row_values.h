// What the typed row accessors hand back, and the reads they share.
//
// The accessors read `DataTDRow` and `CustomTDRow` alike (a custom row answers `getField` from its
// own map) and never write to a row. Their results come in a few kinds:
//   - stored: the cell itself (`StoredCell`), null when the row has no such column;
//   - integer: an int64, or the data layer's TypeError for a missing column or a cell of another
//     kind;
//   - integer or 0: as integer, but a missing column gives 0;
//   - list: a const reference to the row's own list, never a copy, so callers see the row's data.
// A call outside what the data can hold (an index past a list, the first row of an empty related
// list, a weapon type outside 0–13) raises RangeError; nothing is read past its end.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/sdk/formats/data_td_row.h"
#include "base/sdk/formats/td_value.h"

// A stored cell; null when the row's table has no such column.
using StoredCell = const TdValue*;

// Accessors of one row, or of a row and an index, are handed around as plain function values (a
// rarity filter holds a rarity accessor, a skills attribute a skill-id and a skill-level accessor).
using RowIntGetter = std::int64_t (*)(const DataTDRow& row);
using RowIntAtGetter = std::int64_t (*)(const DataTDRow& row, int i);
using RowCellGetter = StoredCell (*)(const DataTDRow& row);

// An integer list that is either one of the row's own lists (not copied) or a list the accessor
// made. Keep the result alive while using `get()`: a made list lives inside it.
class RowIntList {
 public:
  static RowIntList ofRow(const TdIntList& rowList) { return RowIntList(&rowList, {}); }
  static RowIntList made(TdIntList values) { return RowIntList(nullptr, std::move(values)); }

  const TdIntList& get() const { return rowList_ != nullptr ? *rowList_ : made_; }
  // True when `get()` is the row's own list.
  bool isRowList() const { return rowList_ != nullptr; }
  std::size_t size() const { return get().size(); }
  bool empty() const { return get().empty(); }
  // Element i; RangeError past the end.
  std::int64_t at(std::size_t i) const;
  TdIntList::const_iterator begin() const { return get().begin(); }
  TdIntList::const_iterator end() const { return get().end(); }

 private:
  RowIntList(const TdIntList* rowList, TdIntList made) : rowList_(rowList), made_(std::move(made)) {}
  const TdIntList* rowList_;
  TdIntList made_;
};

// A list of cells of any kind that is either a list cell of the row (not copied) or a small list
// the accessor made of cells.
class CellList {
 public:
  // `listCell` must hold a list (any element kind).
  static CellList ofRow(const TdValue& listCell) { return CellList(&listCell, {}); }
  static CellList made(std::vector<TdValue> cells) { return CellList(nullptr, std::move(cells)); }

  std::size_t size() const;
  bool empty() const { return size() == 0; }
  // Element i as a cell of its own; RangeError past the end.
  TdValue at(std::size_t i) const;
  // The row's own list cell, null for a made list.
  const TdValue* rowCell() const { return rowCell_; }

 private:
  CellList(const TdValue* rowCell, std::vector<TdValue> made) : rowCell_(rowCell), made_(std::move(made)) {}
  const TdValue* rowCell_;
  std::vector<TdValue> made_;
};

// Reads shared by the accessor classes.
namespace rowread {

// The cell in the named column, null when there is none.
inline StoredCell stored(const DataTDRow& row, std::string_view column) {
  return row.getField(column);
}
// The integer in the column; 0 when the column is missing; TypeError for another kind.
std::int64_t intOr0(const DataTDRow& row, std::string_view column);
// Element i of the integer list in the column; TypeError when it is not one, RangeError past its end.
std::int64_t intAt(const DataTDRow& row, std::string_view column, int i);
// 18 − the integer in "_Rare".
std::int64_t rarity(const DataTDRow& row);
// The related rows of that table; TypeError when no relation reached the row under that name.
const std::vector<DataTDRow*>& related(const DataTDRow& row, std::string_view table);
// The first related row of that table; RangeError when the list is empty.
const DataTDRow& firstRelated(const DataTDRow& row, std::string_view table);
// The first related row, or null when the list is empty.
const DataTDRow* firstRelatedOrNull(const DataTDRow& row, std::string_view table);
// A cell written as part of an asset name: an integer in decimal, a text as it is; TypeError for
// a missing column or another kind.
std::string assetNamePart(const DataTDRow& row, std::string_view column);
// The row's id as text, for diagnostics.
std::string idText(const DataTDRow& row);

}  // namespace rowread
