// Builds TD table text, the inverse of DataTD::load (tools and tests only).
//
//   TdTextWriter w({{"id", "INT"}, {"_Name", "STR"}, {"skill_id", "[]INT"}});
//   w.addRow({std::int64_t{1}, std::string("name_1"), TdIntList{3, 4}});
//   std::string text = w.text();   // "3\t3\tid\t_Name\tskill_id\tINT\tSTR\t[]INT\t1\tname_1\t3|4"
//
// Cells are formatted by the column's type word: INT as signed decimal, DOUBLE in the shortest
// form that reads back to the same number, list elements joined by "|" (the empty list is the
// empty text), texts unchanged. Output depends only on the input, so it is byte-for-byte stable.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "base/sdk/formats/td_value.h"

struct TdColumn {
  std::string name;
  std::string typeWord;  // "INT", "STR", "[]INT", "[]STR", "DOUBLE", "[]DOUBLE" or any other word (text)
};

class TdTextWriter {
 public:
  explicit TdTextWriter(std::vector<TdColumn> columns);
  TdTextWriter(std::initializer_list<TdColumn> columns) : TdTextWriter(std::vector<TdColumn>(columns)) {}

  // Appends one row: one value per column, of the column's kind (INT: int64; DOUBLE: double or
  // int64; lists: the matching list; other words: text). FormatError for a wrong count or kind,
  // a TAB in any text, or a "|" inside a []STR element, all of which would not read back.
  void addRow(const std::vector<TdValue>& values);
  // Appends one row of cell texts as they are (for deliberately odd cells: "<1|2>", " 7 ", "abc").
  // FormatError for a wrong count or a TAB in a cell.
  void addRawRow(const std::vector<std::string>& cells);

  std::size_t rowCount() const { return rows_; }
  // The whole table text.
  std::string text() const;

  // One cell as addRow writes it.
  static std::string formatCell(int typeCode, const TdValue& value);

 private:
  std::vector<TdColumn> columns_;
  std::vector<int> types_;
  std::string body_;
  std::size_t rows_ = 0;
};
