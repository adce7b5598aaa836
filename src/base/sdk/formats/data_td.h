// A parsed TD table: named, typed columns, rows in file order, and indexes by column name and id.
//
// TD text is one sequence of cells cut at TAB only (a line break is an ordinary character):
//   C, R+2, the C column names, the C type words, then R rows of C cells, row by row.
// A table is filled once by `load` and then only read, apart from the related-rows maps of its
// rows and `sortRows`. The table owns its rows in blocks and lists them by pointer, so a row's
// address stays valid for the related-rows lists of other tables whatever happens to the order.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "base/sdk/formats/data_td_row.h"
#include "base/sdk/formats/td_value.h"

class DataTD {
 public:
  // Type codes of the column type words.
  enum TypeCode : int {
    kText = 0,
    kInt = 1,
    kStr = 2,
    kIntList = 3,
    kStrList = 4,
    kDouble = 5,
    kDoubleList = 6
  };

  DataTD() = default;
  // Rows point back at their table: a table never moves.
  DataTD(const DataTD&) = delete;
  DataTD& operator=(const DataTD&) = delete;

  // Parses TD text into this new table and returns true. Unreadable counts print the
  // "td format wrong! " line and leave the counts read so far; fewer cells than announced print
  // the "err: i " line and throw RangeError.
  bool load(std::string_view text);

  // "INT" 1, "STR" 2, "[]INT" 3, "[]STR" 4, "DOUBLE" 5, "[]DOUBLE" 6; any other word (case
  // matters) 0.
  static int getType(std::string_view word);
  // Converts one cell by its column's type code; numbers that do not parse are 0 or 0.0. Row and
  // column only serve diagnostics.
  static TdValue parseValueByType(int type, std::string_view cell, int row, int col);

  // Column index, −1 when there is no such column (for a name used twice, the later column).
  int getCol(std::string_view name) const;
  // The cell of row `rowIndex` in the named column; the empty text when there is no such column.
  // RangeError for a bad row index.
  const TdValue& getField(int rowIndex, std::string_view name) const;
  // Index of the row with that id, −1 when there is none (for an id used twice, the later row).
  int getRowIndex(const TdValue& id) const;
  int getRowIndex(std::int64_t id) const { return getRowIndex(TdValue(id)); }
  // The row with that id; RangeError when the id is absent (test getRowIndex first).
  DataTDRow& getRowByID(const TdValue& id) const;
  DataTDRow& getRowByID(std::int64_t id) const { return getRowByID(TdValue(id)); }
  // The cell of the row with that id in the named column; the empty text when the id is absent,
  // RangeError when the column is.
  const TdValue& getFieldWithID(const TdValue& id, std::string_view name) const;
  const TdValue& getFieldWithID(std::int64_t id, std::string_view name) const {
    return getFieldWithID(TdValue(id), name);
  }

  // Row i in table order; RangeError for a bad index.
  DataTDRow& operator[](std::size_t i) const;
  std::size_t size() const { return rows_.size(); }
  // The rows in table order.
  const std::vector<DataTDRow*>& rows() const { return rows_; }

  int rowCount() const { return rowCount_; }
  int colCount() const { return colCount_; }
  const std::vector<std::string>& colNames() const { return colNames_; }
  const std::vector<int>& colTypes() const { return colTypes_; }

  // Reorders the rows (stable) and rebuilds the id index, so getRowByID keeps finding the same
  // row objects; related-rows lists keep pointing at them too.
  void sortRows(const std::function<bool(const DataTDRow&, const DataTDRow&)>& less);

 private:
  void rebuildIdIndex();
  DataTDRow* newRow(std::size_t rowsToCome);

  int rowCount_ = 0;
  int colCount_ = 0;
  std::vector<std::string> colNames_;
  std::vector<int> colTypes_;
  struct NameHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view s) const noexcept { return std::hash<std::string_view>{}(s); }
  };
  std::unordered_map<std::string, int, NameHash, std::equal_to<>> nameIndex_;
  std::unordered_map<TdValue, int, TdValueHash> idIndex_;
  std::vector<DataTDRow*> rows_;
  // Row storage: fixed-size blocks, so rows never move and a table of many rows costs few
  // allocations.
  std::vector<std::unique_ptr<DataTDRow[]>> blocks_;
  std::size_t blockRows_ = 0;
  std::size_t usedInLastBlock_ = 0;
};
