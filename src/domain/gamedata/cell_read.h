// Reading the cells of table rows as the kinds the game data stores in them.
//
// A cell of another kind, or a column the row's table lacks, is a data fault: it raises the data
// layer's TypeError naming the column and the row's id, never a default value.
#pragma once

#include <cstdint>
#include <string_view>

#include "base/sdk/formats/data_td_row.h"
#include "base/sdk/formats/td_value.h"

// The integer in the named column.
std::int64_t cellInt(const DataTDRow& row, std::string_view column);
// The integer list in the named column: the row's own list, not a copy.
const TdIntList& cellIntList(const DataTDRow& row, std::string_view column);
// The row's id (its first cell) as an integer.
std::int64_t rowIntId(const DataTDRow& row);
