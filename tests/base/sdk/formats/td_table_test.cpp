/*
 * Tests DataTD, a table loaded from tab-separated TD text. The text's first cell is the column
 * count and its second the row count plus two. The column names come next, then the type words,
 * then each row's cells in order. The tests cover unreadable or short counts, conversion of cells
 * by column type, lookups by id and column name (later duplicates win), CustomTDRow copies,
 * sorting that keeps row addresses and the id index, and TdTextWriter output reading back.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "base/sdk/core/errors.h"
#include "base/sdk/formats/custom_td_row.h"
#include "base/sdk/formats/data_td.h"
#include "base/sdk/formats/td_text_writer.h"
#include "format_test_util.h"

namespace {

// Shorthands for text and integer cells in expected values.
TdValue str(const char* s) {
  return TdValue(std::string(s));
}
TdValue num(std::int64_t v) {
  return TdValue(v);
}

TEST(TdTable, CountCellsGiveColumnsAndRowsAfterTheNameAndTypeLines) {
  auto td = tableFromText("3\t4\tid\tname\tw\tINT\tSTR\tDOUBLE\t1\ta\t0.5\t2\tb\t1.5");
  EXPECT_EQ(td->colCount(), 3);
  EXPECT_EQ(td->rowCount(), 2);
  ASSERT_EQ(td->size(), 2u);
  EXPECT_EQ(td->colNames(), (std::vector<std::string>{"id", "name", "w"}));
  // Type words become codes: INT 1, STR 2, DOUBLE 5.
  EXPECT_EQ(td->colTypes(), (std::vector<int>{1, 2, 5}));
  EXPECT_EQ((*td)[1].values, (std::vector<TdValue>{num(2), str("b"), TdValue(1.5)}));
  // Each row points back at its table.
  EXPECT_EQ((*td)[0].td, td.get());
  // A row has no related list until relations are loaded.
  EXPECT_EQ((*td)[0].related("b"), nullptr);

  // A line break is an ordinary character of its cell, and a row-count cell of 2 means no rows.
  auto empty = tableFromText("2\t2\tid\tnote\nx\tINT\tSTR");
  EXPECT_EQ(empty->size(), 0u);
  // The column name keeps its line feed.
  EXPECT_EQ(empty->getCol("note\nx"), 1);
}

TEST(TdTable, UnreadableCountsPrintTheFormatLineAndKeepWhatWasRead) {
  {
    ConsoleCapture console;
    DataTD td;
    // load still returns true when a count cannot be read; the problem is only printed.
    EXPECT_TRUE(td.load("x\t3\tid\tINT\t1"));
    ASSERT_EQ(console.lines.size(), 1u);
    // rfind at position 0 checks that the printed line starts with the message, the cells in
    // brackets and the raw text.
    EXPECT_EQ(console.lines[0].rfind("td format wrong! [x, 3, id, INT, 1] x\t3\tid\tINT\t1 \n ", 0), 0u);
    EXPECT_EQ(td.colCount(), 0);
    EXPECT_EQ(td.size(), 0u);
    EXPECT_EQ(td.getCol("id"), -1);
  }
  {
    // Column count read, row count not: the columns exist, the rows do not.
    ConsoleCapture console;
    DataTD td;
    EXPECT_TRUE(td.load("1\tmany\tid\tINT\t1"));
    EXPECT_EQ(console.lines.size(), 1u);
    EXPECT_EQ(td.getCol("id"), 0);
    EXPECT_EQ(td.size(), 0u);
  }
}

TEST(TdTable, TextOneCellShortPrintsColumnThenRowAndFails) {
  ConsoleCapture console;
  DataTD td;
  // Row 1 lacks its last cell (column 2).
  EXPECT_THROW(td.load("3\t4\tid\tname\tw\tINT\tSTR\tDOUBLE\t1\ta\t0.5\t2\tb"), RangeError);
  // The message gives column index 2 as i, then row index 1 as j, then the column and row counts.
  EXPECT_EQ(console.lines, (std::vector<std::string>{"err: i 2 j 1 cols: 3 rows: 2"}));

  // Counts far beyond the text fail the same way instead of reserving memory for them.
  EXPECT_THROW(DataTD().load("2\t2000000000\tid\tv\tINT\tINT\t1"), RangeError);
  // Zero columns and a row-count cell of 50, meaning 48 rows, with no cells left also fail.
  EXPECT_THROW(DataTD().load("0\t50\t"), RangeError);
}

TEST(TdTable, CellsConvertByTheirColumnType) {
  struct Case {
    const char* typeWord;
    const char* cell;
    TdValue expected;
  };
  // A list may sit in one pair of angle brackets, and an element that does not parse becomes 0; a
  // bracket left at one end spoils that element, so "<1|2" gives {0, 2}. INT allows spaces and a
  // plus sign, but a fraction, empty text or a value beyond 64 bits gives 0. Type words are
  // case-sensitive, so "int" and "FLOAT" keep the cell as text.
  const Case cases[] = {
      {"[]INT", "<1|2|3>", TdIntList{1, 2, 3}},
      {"[]INT", "<>", TdIntList{}},
      {"[]INT", "", TdIntList{}},
      {"[]INT", "1|x|3", TdIntList{1, 0, 3}},
      {"[]INT", "<1|2", TdIntList{0, 2}},
      {"[]INT", "1|2>", TdIntList{1, 0}},
      {"[]INT", "<<1>>", TdIntList{0}},
      {"[]STR", "a||b", TdTextList{"a", "", "b"}},
      {"[]STR", "<a|>", TdTextList{"a", ""}},
      {"[]DOUBLE", "0.5|y", TdDoubleList{0.5, 0.0}},
      {"INT", "abc", num(0)},
      {"INT", " 7 ", num(7)},
      {"INT", "+5", num(5)},
      {"INT", "-12", num(-12)},
      {"INT", "7.5", num(0)},
      {"INT", "", num(0)},
      {"INT", "99999999999999999999", num(0)},
      {"DOUBLE", " 2.5\n", TdValue(2.5)},
      {"DOUBLE", "1e3", TdValue(1000.0)},
      {"DOUBLE", "x", TdValue(0.0)},
      {"STR", " 7 ", str(" 7 ")},
      {"int", "7", str("7")},
      {"FLOAT", "1.5", str("1.5")},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.typeWord) + " '" + c.cell + "'");
    EXPECT_EQ(DataTD::parseValueByType(DataTD::getType(c.typeWord), c.cell, 0, 0), c.expected);
  }
  // The same through a whole table, where the column's type word decides.
  auto td = tableFromText("3\t3\tid\tlist\tlow\tINT\t[]INT\tint\t 7 \t<1|2|3>\t5");
  // The third column's type word is "int", so its 5 stays text.
  EXPECT_EQ((*td)[0].values, (std::vector<TdValue>{num(7), TdIntList{1, 2, 3}, str("5")}));
}

TEST(TdTable, LaterDuplicateIdAndColumnWin) {
  // Two columns are named v, and id 1 appears in rows 0 and 2.
  auto td = tableFromText("3\t5\tid\tv\tv\tINT\tINT\tSTR\t1\t10\ta\t2\t20\tb\t1\t30\tc");
  // The later id-1 row, index 2, wins the id index, and the later v, column 2, wins the name
  // lookup.
  EXPECT_EQ(td->getRowIndex(1), 2);
  EXPECT_EQ(&td->getRowByID(1), &(*td)[2]);
  EXPECT_EQ(td->getCol("v"), 2);
  EXPECT_EQ(td->getFieldWithID(1, "v"), str("c"));
  // getField takes a row index, so row 1 is the id-2 row holding "b".
  EXPECT_EQ(td->getField(1, "v"), str("b"));
}

TEST(TdTable, AbsentLookupsGiveTheirAbsenceValue) {
  auto td = tableFromText("2\t4\tid\tname\tINT\tSTR\t1\ta\t2\tb");
  EXPECT_EQ(td->getCol("nope"), -1);
  EXPECT_EQ(td->getRowIndex(3), -1);
  // Ids compare by kind as well as value: the text "1" is not the integer 1.
  EXPECT_EQ(td->getRowIndex(str("1")), -1);
  EXPECT_EQ(td->getRowIndex(TdValue(1.0)), -1);
  // Unknown columns by row index and unknown ids give empty text, but a known id with an unknown
  // column throws, as checked below.
  EXPECT_EQ(td->getField(0, "nope"), str(""));
  EXPECT_EQ(td->getFieldWithID(3, "name"), str(""));
  // A row's getField returns a pointer, null for an unknown column.
  EXPECT_EQ((*td)[0].getField("nope"), nullptr);
  EXPECT_EQ(*(*td)[0].getField("name"), str("a"));
  EXPECT_EQ((*td)[1].value(0), num(2));

  EXPECT_THROW(td->getRowByID(3), RangeError);
  EXPECT_THROW(td->getFieldWithID(1, "nope"), RangeError);
  EXPECT_THROW(td->getField(2, "name"), RangeError);
  // A negative row index throws like one past the end.
  EXPECT_THROW(td->getField(-1, "name"), RangeError);
  EXPECT_THROW((*td)[2], RangeError);
  EXPECT_THROW((*td)[0].value(2), RangeError);

  auto texts = tableFromText("1\t3\tid\tSTR\t1");
  // A STR-id table matches the text "1" and not the integer 1.
  EXPECT_EQ(texts->getRowIndex(str("1")), 0);
  EXPECT_EQ(texts->getRowIndex(1), -1);
}

TEST(TdTable, CustomRowCopiesListsAndSharesRelatedRows) {
  auto td = tableFromText("2\t3\tid\tskill_id\tINT\t[]INT\t5\t1|2");
  DataTDRow& source = (*td)[0];
  // from copies the values into a dictionary by column name but shares the ext pointer that holds
  // related lists.
  CustomTDRow copy = CustomTDRow::from(source);
  ASSERT_NE(source.ext, nullptr);
  EXPECT_EQ(copy.ext, source.ext);
  EXPECT_EQ(copy.td, td.get());

  // Changing the copy's list leaves the source row's list as it was.
  std::get<TdIntList>(copy.dict.at("skill_id")).push_back(3);
  EXPECT_EQ(*copy.getField("skill_id"), TdValue(TdIntList{1, 2, 3}));
  EXPECT_EQ(*source.getField("skill_id"), TdValue(TdIntList{1, 2}));
  // value() and indexing read the copied values, not the dictionary.
  EXPECT_EQ(copy.value(1), TdValue(TdIntList{1, 2}));
  EXPECT_EQ(copy.getField("nope"), nullptr);

  // Through the base class the copy still answers from its dictionary.
  copy.dict["id"] = num(9);
  const DataTDRow& asRow = copy;
  EXPECT_EQ(*asRow.getField("id"), num(9));

  (*source.ext)["other"].push_back(&source);
  EXPECT_EQ(copy.related("other")->size(), 1u);
}

TEST(TdTable, SortingRowsKeepsTheIdIndexAndRowAddresses) {
  // Ids 10, 20 and 30 have sort keys 3, 1 and 2, so sorting gives the order 20, 30, 10.
  auto td = tableFromText("2\t5\tid\tsort\tINT\tINT\t10\t3\t20\t1\t30\t2");
  DataTDRow* row20 = &td->getRowByID(20);
  td->sortRows([](const DataTDRow& a, const DataTDRow& b) {
    return std::get<std::int64_t>(a.values[1]) < std::get<std::int64_t>(b.values[1]);
  });
  // The row object moves, not a copy of it: row 20's address is now at index 0.
  EXPECT_EQ(&(*td)[0], row20);
  EXPECT_EQ(&td->getRowByID(20), row20);
  // The id index follows the sort: id 10 is now at index 2.
  EXPECT_EQ(td->getRowIndex(10), 2);
  EXPECT_EQ(td->getFieldWithID(30, "sort"), num(2));
}

TEST(TdTable, WriterTextReadsBackToTheSameCells) {
  TdTextWriter writer({{"id", "INT"},
                       {"name", "STR"},
                       {"rate", "DOUBLE"},
                       {"ids", "[]INT"},
                       {"names", "[]STR"},
                       {"rates", "[]DOUBLE"},
                       {"note", "TEXT"}});
  const std::vector<std::vector<TdValue>> rows = {
      {num(-3), str("a b"), TdValue(0.1), TdIntList{1, -2}, TdTextList{"x", "", "z"}, TdDoubleList{1e-7, 2.5},
       str("<br>line")},
      {num(4), str(""), TdValue(1.0 / 3.0), TdIntList{}, TdTextList{}, TdDoubleList{}, str("")},
  };
  for (const auto& r : rows) writer.addRow(r);
  // Raw cells are written as given; " 7 " reads back as 7 and "<5|6>" as {5, 6}.
  writer.addRawRow({" 7 ", "s", "2", "<5|6>", "a|b", "", "t"});
  const std::string text = writer.text();
  // Seven columns and a row-count cell of 5 for three rows.
  EXPECT_EQ(text.substr(0, 5), "7\t5\ti");
  // Calling text again gives the same text.
  EXPECT_EQ(text, writer.text());

  auto td = tableFromText(text);
  ASSERT_EQ(td->size(), 3u);
  for (std::size_t i = 0; i < rows.size(); ++i) EXPECT_EQ((*td)[i].values, rows[i]);
  EXPECT_EQ((*td)[2].values[0], num(7));
  EXPECT_EQ((*td)[2].values[3], TdValue(TdIntList{5, 6}));

  // What would not read back is refused.
  EXPECT_THROW(writer.addRow({num(1)}), FormatError);
  // Text where the id column needs an integer.
  EXPECT_THROW(
      writer.addRow({str("1"), str(""), TdValue(0.0), TdIntList{}, TdTextList{}, TdDoubleList{}, str("")}),
      FormatError);
  // A tab inside a cell would split it.
  EXPECT_THROW(
      writer.addRow({num(1), str("a\tb"), TdValue(0.0), TdIntList{}, TdTextList{}, TdDoubleList{}, str("")}),
      FormatError);
  // A "|" inside a list element would split the element.
  EXPECT_THROW(
      writer.addRow({num(1), str(""), TdValue(0.0), TdIntList{}, TdTextList{"a|b"}, TdDoubleList{}, str("")}),
      FormatError);
  // A list holding one empty text is refused too.
  EXPECT_THROW(
      writer.addRow({num(1), str(""), TdValue(0.0), TdIntList{}, TdTextList{""}, TdDoubleList{}, str("")}),
      FormatError);
  // Refused rows are not added, so three rows remain.
  EXPECT_EQ(writer.rowCount(), 3u);
}

}  // namespace
