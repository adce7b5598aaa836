// The cells of the game rows that the search caches read, in the meaning the row accessors give
// them: a missing column or a cell of another kind is a data fault (TypeError), never a default.
//
// List positions past the end of a list read as 0, the empty entry: decorations with one skill
// and gear with fewer skill entries than the search reserves carry shorter lists.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

class DataTDRow;

namespace search_reads {

// Element i of the integer list in the column, 0 past its end.
std::int64_t intAtOr0(const DataTDRow& row, std::string_view column, std::size_t i);
// A copy of the integer list in the column.
std::vector<std::int64_t> intList(const DataTDRow& row, std::string_view column);
// 18 minus the "_Rare" cell.
std::int64_t rarity(const DataTDRow& row);

// Skill rows ("skillcommondata").
std::int64_t skillCategory(const DataTDRow& row);
// 5 for the categories 1 and 2, else the number of the skill's level rows.
std::int64_t skillLevelCapMin(const DataTDRow& row);

// Decoration rows ("accessorydata").
std::int64_t decorSize(const DataTDRow& row);
std::int64_t decorSkillId(const DataTDRow& row, std::size_t i);
std::int64_t decorSkillLevel(const DataTDRow& row, std::size_t i);
// 0 weapon-type slots, 1 armour-type slots, -1 neither.
std::int64_t decorType(const DataTDRow& row);

// Armour rows ("armordata", plain or custom).
std::int64_t armorRarity(const DataTDRow& row);

}  // namespace search_reads
