// Reads of game rows the search caches need beyond the row accessors.
//
// List positions past the end of a list read as 0, the empty entry: decorations with one skill
// and gear with fewer skill entries than the search reserves carry shorter lists. A missing column
// or a cell of another kind stays a data fault (TypeError).
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "domain/gamedata/row_values.h"

class DataTDRow;

namespace search_reads {

// Element i of the integer list in the column, 0 past its end.
std::int64_t intAtOr0(const DataTDRow& row, std::string_view column, std::size_t i);
// A stored cell that must hold an integer, or an integer list (copied).
std::int64_t storedInt(StoredCell cell, const DataTDRow& row, std::string_view what);
std::vector<std::int64_t> storedIntList(StoredCell cell, const DataTDRow& row, std::string_view what);

}  // namespace search_reads
