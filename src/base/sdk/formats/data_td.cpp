/*
 * Loads a tab-separated table text into rows of typed cells, and answers lookups by row, column
 * name and id. The text holds a column count, a row count, the column names, the column type
 * words, then the cells row by row. load walks them once with CellCursor and stores rows in blocks
 * from newRow. rows_ keeps pointers to those rows in table order. nameIndex_ maps names to
 * columns, and idIndex_ maps each row's first cell to its index. sortRows and load both end by
 * rebuilding idIndex_, which must follow every change to rows_.
 */
#include "base/sdk/formats/data_td.h"

#include <algorithm>
#include <charconv>
#include <cstring>

#include "base/sdk/core/ascii_space.h"
#include "base/sdk/core/errors.h"
#include "base/sdk/core/logger.h"

namespace {

// Decimal integer with an optional sign and white space around it.
std::optional<std::int64_t> readCellInt(std::string_view s) {
  // from_chars accepts "-" but not "+", so a leading "+" is stripped by hand. " +12 " gives 12,
  // while "+-3", "1.5" and "" give nothing.
  s = trimAsciiSpace(s);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    if (!s.empty() && s.front() == '-') return std::nullopt;
  }
  if (s.empty()) return std::nullopt;
  std::int64_t v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::int64_t intOrZero(std::string_view s) {
  // Fast path for the common plain decimal without blanks or sign.
  std::int64_t v = 0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  // The empty check is needed because from_chars fails on empty input. Overflow fails both paths
  // and ends as 0.
  if (ec == std::errc() && ptr == s.data() + s.size() && !s.empty()) return v;
  return readCellInt(s).value_or(0);
}

double doubleOrZero(std::string_view s) {
  s = trimAsciiSpace(s);
  if (!s.empty() && s.front() == '+') {
    s.remove_prefix(1);
    // Same sign rules as readCellInt; anything unreadable is 0.0.
    if (!s.empty() && s.front() == '-') return 0.0;
  }
  if (s.empty()) return 0.0;
  double v = 0.0;
  auto [ptr, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || ptr != s.data() + s.size()) return 0.0;
  return v;
}

template <typename T, typename F>
std::vector<T> splitList(std::string_view s, F&& convert) {
  std::vector<T> out;
  // One pair of angle brackets is optional. "<1|2|3>" gives {1,2,3}, "<>" gives an empty list, and
  // "1||2" as ints gives {1,0,2}.
  if (s.size() >= 2 && s.front() == '<' && s.back() == '>') s = s.substr(1, s.size() - 2);
  if (s.empty()) return out;
  // Exactly one element per bar plus one, so this reserve is the final size.
  out.reserve(static_cast<std::size_t>(std::count(s.begin(), s.end(), '|')) + 1);
  std::size_t start = 0;
  while (true) {
    const std::size_t bar = s.find('|', start);
    out.push_back(
        convert(s.substr(start, bar == std::string_view::npos ? std::string_view::npos : bar - start)));
    if (bar == std::string_view::npos) break;
    start = bar + 1;
  }
  return out;
}

// Walks the cells of a TD text in order without storing them.
class CellCursor {
 public:
  explicit CellCursor(std::string_view text) : text_(text) {}
  // The next cell, or false when the text has no more cells.
  bool next(std::string_view& cell) {
    if (done_) return false;
    const char* begin = text_.data() + pos_;
    const std::size_t left = text_.size() - pos_;
    // memchr on the remaining bytes only. When no tab is left, the rest is the final cell, which
    // may be empty.
    const void* tab = left == 0 ? nullptr : std::memchr(begin, '\t', left);
    if (tab == nullptr) {
      cell = std::string_view(begin, left);
      // An empty text still yields one empty cell before next returns false.
      done_ = true;
    } else {
      const std::size_t len = static_cast<std::size_t>(static_cast<const char*>(tab) - begin);
      cell = std::string_view(begin, len);
      pos_ += len + 1;
    }
    ++index_;
    return true;
  }
  // Cells handed out so far.
  std::size_t index() const { return index_; }

 private:
  std::string_view text_;
  std::size_t pos_ = 0;
  std::size_t index_ = 0;
  bool done_ = false;
};

std::size_t countCells(std::string_view text) {
  // Same count CellCursor would hand out: tabs plus one.
  return static_cast<std::size_t>(std::count(text.begin(), text.end(), '\t')) + 1;
}

std::string cellsText(std::string_view text) {
  std::string s = "[";
  std::size_t start = 0;
  while (true) {
    const std::size_t tab = text.find('\t', start);
    s.append(text.substr(start, tab == std::string_view::npos ? std::string_view::npos : tab - start));
    if (tab == std::string_view::npos) break;
    s += ", ";
    start = tab + 1;
  }
  return s + "]";
}

const TdValue& emptyText() {
  // Shared empty text, returned by reference for missing columns or ids, so callers never get a
  // dangling reference.
  static const TdValue empty{std::string()};
  return empty;
}

}  // namespace

int DataTD::getType(std::string_view word) {
  if (word == "INT") return kInt;
  if (word == "STR") return kStr;
  if (word == "[]INT") return kIntList;
  if (word == "[]STR") return kStrList;
  if (word == "DOUBLE") return kDouble;
  if (word == "[]DOUBLE") return kDoubleList;
  // Any unknown word, and "STR" by its own branch, gives a text column: parseValueByType's default
  // keeps the cell as a string for both.
  return kText;
}

TdValue DataTD::parseValueByType(int type, std::string_view cell, int /*row*/, int /*col*/) {
  // No conversion here can fail: unreadable numbers become 0 or 0.0, so no cell ends up without
  // a value and the row and column are not needed for a diagnostic.
  switch (type) {
    case kInt:
      return intOrZero(cell);
    case kDouble:
      return doubleOrZero(cell);
    case kIntList:
      return splitList<std::int64_t>(cell, intOrZero);
    case kDoubleList:
      return splitList<double>(cell, doubleOrZero);
    case kStrList:
      return splitList<std::string>(cell, [](std::string_view p) { return std::string(p); });
    default:
      return std::string(cell);
  }
}

bool DataTD::load(std::string_view text) {
  CellCursor cursor(text);
  std::string_view cell;

  // The two counts. What cannot be read stays 0 and loading goes on with what was read.
  int cols = 0;
  int rows = 0;
  {
    std::string error;
    std::optional<std::int64_t> c;
    std::optional<std::int64_t> r;
    if (!cursor.next(cell)) {
      error = "RangeError: no column count";
    } else if (!(c = readCellInt(cell)) || *c < INT32_MIN || *c > INT32_MAX) {
      error = "FormatError: column count is not an integer: \"" + std::string(cell) + "\"";
    } else {
      cols = static_cast<int>(*c);
      if (!cursor.next(cell)) {
        error = "RangeError: no row count";
      } else if (!(r = readCellInt(cell)) || *r < INT32_MIN + 2 || *r > INT32_MAX) {
        error = "FormatError: row count is not an integer: \"" + std::string(cell) + "\"";
      } else {
        rows = static_cast<int>(*r - 2);
      }
    }
    if (!error.empty()) {
      consolePrint("td format wrong! " + cellsText(text) + " " + std::string(text) + " \n " + error + " \n ");
    }
  }
  colCount_ = cols;
  rowCount_ = rows;

  nameIndex_.clear();
  colNames_.clear();
  colTypes_.clear();
  // Counts come from the file: reserve no more than the text can hold.
  const std::size_t maxCells = text.size() + 1;
  colNames_.reserve(std::min(static_cast<std::size_t>(std::max(cols, 0)), maxCells));
  // Negative column counts skip both header loops and leave the table without columns.
  for (int j = 0; j < cols; ++j) {
    if (!cursor.next(cell)) throw RangeError("td: no name for column " + std::to_string(j));
    colNames_.emplace_back(cell);
    // A repeated column name points to its last column; colNames_ keeps both.
    nameIndex_.insert_or_assign(std::string(cell), j);
  }
  for (int j = 0; j < cols; ++j) {
    if (!cursor.next(cell)) throw RangeError("td: no type for column " + std::to_string(j));
    colTypes_.push_back(getType(cell));
  }

  rows_.clear();
  blocks_.clear();
  usedInLastBlock_ = 0;
  // Zero rows with any column count is fine and gives an empty table.
  if (rows > 0 && cols <= 0) {
    // Rows without cells have no id to index: the load cannot succeed.
    throw RangeError("td: " + std::to_string(rows) + " rows without columns");
  }
  rows_.reserve(
      std::min(static_cast<std::size_t>(std::max(rows, 0)), maxCells / std::max<std::size_t>(cols, 1)));
  for (int i = 0; i < rows; ++i) {
    // rows - i is the number of rows still to read, this one included; newRow only uses it to size
    // a new block.
    DataTDRow* row = newRow(static_cast<std::size_t>(rows - i));
    row->values.reserve(static_cast<std::size_t>(cols));
    for (int j = 0; j < cols; ++j) {
      if (!cursor.next(cell)) {
        consolePrint("err: i " + std::to_string(j) + " j " + std::to_string(i) +
                     " cols: " + std::to_string(cols) + " rows: " + std::to_string(rows));
        // The cell's position in the text counted from 0: two count cells, then 2*cols header
        // cells, then i*cols + j.
        throw RangeError("td: cell " + std::to_string(static_cast<std::int64_t>(cols) * (i + 2) + j + 2) +
                         " is past the last cell " + std::to_string(countCells(text) - 1));
      }
      row->values.push_back(parseValueByType(colTypes_[static_cast<std::size_t>(j)], cell, i, j));
    }
    rows_.push_back(row);
  }

  rebuildIdIndex();
  return true;
}

// Rows live in fixed arrays that are never moved, so pointers in rows_ stay valid as more blocks
// are added and while rows_ is sorted.
DataTDRow* DataTD::newRow(std::size_t rowsToCome) {
  // Blocks fit small tables exactly and hold at most kMaxBlockRows of a large one; the announced
  // count is only a hint (the text may run out first), hence the cap.
  constexpr std::size_t kMaxBlockRows = 1024;
  if (blocks_.empty() || usedInLastBlock_ == blockRows_) {
    // For example, with 3000 rows the blocks get 1024, 1024 and 952 rows. A table of 5 rows gets
    // one block of 5.
    blockRows_ = std::clamp<std::size_t>(rowsToCome, 1, kMaxBlockRows);
    blocks_.push_back(std::make_unique<DataTDRow[]>(blockRows_));
    usedInLastBlock_ = 0;
  }
  DataTDRow* row = &blocks_.back()[usedInLastBlock_++];
  row->td = this;
  return row;
}

void DataTD::rebuildIdIndex() {
  idIndex_.clear();
  idIndex_.reserve(rows_.size());
  for (std::size_t i = 0; i < rows_.size(); ++i) {
    // A later row with the same id replaces the earlier one.
    idIndex_.insert_or_assign(rows_[i]->value(0), static_cast<int>(i));
  }
}

int DataTD::getCol(std::string_view name) const {
  auto it = nameIndex_.find(name);
  return it == nameIndex_.end() ? -1 : it->second;
}

const TdValue& DataTD::getField(int rowIndex, std::string_view name) const {
  if (rowIndex < 0) throw RangeError("td: row index " + std::to_string(rowIndex) + " out of range");
  const DataTDRow& row = (*this)[static_cast<std::size_t>(rowIndex)];
  const int col = getCol(name);
  // An unknown column gives the shared empty text, not an error; a bad row index still throws via
  // operator[].
  if (col < 0) return emptyText();
  return row.value(static_cast<std::size_t>(col));
}

int DataTD::getRowIndex(const TdValue& id) const {
  auto it = idIndex_.find(id);
  return it == idIndex_.end() ? -1 : it->second;
}

DataTDRow& DataTD::getRowByID(const TdValue& id) const {
  const int index = getRowIndex(id);
  if (index < 0) throw RangeError("td: no row with id " + tdValueToString(id));
  return *rows_[static_cast<std::size_t>(index)];
}

const TdValue& DataTD::getFieldWithID(const TdValue& id, std::string_view name) const {
  const int index = getRowIndex(id);
  // Here an unknown id gives the empty text, while an unknown column throws.
  if (index < 0) return emptyText();
  const int col = getCol(name);
  if (col < 0) throw RangeError("td: no column " + std::string(name));
  return rows_[static_cast<std::size_t>(index)]->value(static_cast<std::size_t>(col));
}

DataTDRow& DataTD::operator[](std::size_t i) const {
  if (i >= rows_.size()) {
    throw RangeError("td: row index " + std::to_string(i) + " out of range (" + std::to_string(rows_.size()) +
                     " rows)");
  }
  return *rows_[i];
}

void DataTD::sortRows(const std::function<bool(const DataTDRow&, const DataTDRow&)>& less) {
  // Stable, so rows that compare equal keep their order. Only the pointers move; the rows
  // themselves stay where they are.
  std::stable_sort(rows_.begin(), rows_.end(),
                   [&](const DataTDRow* a, const DataTDRow* b) { return less(*a, *b); });
  // Row indices changed, so the id map must be rebuilt before getRowIndex can be used again.
  rebuildIdIndex();
}
