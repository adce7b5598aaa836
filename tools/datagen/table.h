// In-memory game and localisation tables as the generator builds them, before they are written.
// Cells are the table reader's own cell type, so the writer formats them exactly as the reader
// reads them.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "base/sdk/formats/td_value.h"

using Cell = TdValue;
using IntList = TdIntList;
using RealList = TdDoubleList;
using TextList = TdTextList;

enum class ColType { Int, Str, IntList, StrList, Double, DoubleList };

// The type word written into the table text ("INT", "[]STR" ...).
std::string_view typeWord(ColType type);

struct Column {
  std::string name;
  ColType type;
};

struct Table {
  std::string name;
  std::vector<Column> columns;
  std::vector<std::vector<Cell>> rows;

  // Index of a column by name, -1 when absent.
  int col(std::string_view columnName) const;
  // The table text, through the shared TD writer.
  std::string tdText() const;
};

// The bytes of a text, for a file written as it stands.
std::vector<std::uint8_t> bytesOf(std::string_view text);
