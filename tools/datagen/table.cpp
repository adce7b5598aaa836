/*
 * Turns a Table into TD text: each column's name and the type word for its ColType form the
 * writer's header, then the rows go to TdTextWriter in their stored order.
 */
#include "table.h"

#include "base/sdk/formats/td_text_writer.h"

std::string_view typeWord(ColType type) {
  switch (type) {
    case ColType::Int:
      return "INT";
    case ColType::Str:
      return "STR";
    case ColType::IntList:
      return "[]INT";
    case ColType::StrList:
      return "[]STR";
    case ColType::Double:
      return "DOUBLE";
    case ColType::DoubleList:
      return "[]DOUBLE";
  }
  // Reached only for a value outside the enumerators, which is written as a string column.
  return "STR";
}

// Linear search, so with duplicate names the first column wins.
int Table::col(std::string_view columnName) const {
  for (std::size_t i = 0; i < columns.size(); ++i)
    if (columns[i].name == columnName) return static_cast<int>(i);
  return -1;
}

std::string Table::tdText() const {
  std::vector<TdColumn> cols;
  for (const auto& c : columns) cols.push_back({c.name, std::string(typeWord(c.type))});
  TdTextWriter writer(std::move(cols));
  for (const auto& row : rows) writer.addRow(row);
  return writer.text();
}

std::vector<std::uint8_t> bytesOf(std::string_view text) {
  return {text.begin(), text.end()};
}
