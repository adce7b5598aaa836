// What the build summaries read of the game tables, through the game-data cache. A row that is
// missing reads as none: a saved build can name gear or decorations the data no longer holds, and
// a summary must show the rest of the build rather than fail.
#pragma once

#include <cstdint>
#include <optional>

#include "base/sdk/core/logger.h"
#include "base/sdk/formats/data_td_row.h"

namespace summary_rows {

// The logger both summaries write their warnings to.
inline Logger& summaryLog() {
  return Logger::get("BuildSummary");
}

// The row of that id, or null when the table or the id is missing.
const DataTDRow* skillRow(std::int64_t id);
const DataTDRow* decorRow(std::int64_t id);
const DataTDRow* armorRow(std::int64_t id);
const DataTDRow* weaponRow(std::int64_t id);
const DataTDRow* amuletRow(std::int64_t id);

// "_skillCategory" of a skill row; 0 when it is not an integer.
std::int64_t skillCategory(const DataTDRow& row);
// The highest level of a skill: 5 for categories 1 and 2, otherwise the number of its linked
// "skilldata" rows.
std::int64_t skillLevelCap(const DataTDRow& row);
// The decoration kind stored in "_AccessoryType": 0 weapon kind, 1 armour kind, -1 anything else.
std::int64_t decorType(const DataTDRow& row);

// The display factor of a weapon type (index 0-13) for the attack figure; 1.0 outside.
double weaponFactor(std::int64_t typeIndex);

// Element i of an integer-list column; 0 past the end of the list.
std::int64_t listAt(const DataTDRow& row, const char* column, std::size_t i);
// An integer column; `fallback` when the column is absent.
std::int64_t intOr(const DataTDRow& row, const char* column, std::int64_t fallback);

}  // namespace summary_rows
