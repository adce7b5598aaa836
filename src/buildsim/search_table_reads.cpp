/*
 * Reads game-row cells in the form the search caches use, and throws TypeError on data it cannot
 * read. Positions past the end of a list read as 0, rarity counts down from 18, and skill caps and
 * armour rarity follow the row's linked relations. Errors name the row by its first value.
 */
#include "buildsim/search_table_reads.h"

#include <string>
#include <variant>

#include "gamedata/cell_read.h"
#include "sdk/core/errors.h"
#include "sdk/core/logger.h"
#include "sdk/formats/data_td_row.h"

namespace search_reads {

namespace {

// Gives "?" for a row without values, so every error still names something.
std::string searchRowIdText(const DataTDRow& row) {
  return row.values.empty() ? std::string("?") : tdValueToString(row.values[0]);
}

// The related rows of that table; TypeError when no relation reached the row at all.
const std::vector<DataTDRow*>& linkedRows(const DataTDRow& row, std::string_view table) {
  const std::vector<DataTDRow*>* list = row.related(table);
  if (list == nullptr) {
    throw TypeError("row " + searchRowIdText(row) + " has no related rows of \"" + std::string(table) +
                    "\": the relation was not linked");
  }
  return *list;
}

}  // namespace

std::int64_t intAtOr0(const DataTDRow& row, std::string_view column, std::size_t i) {
  const TdIntList& list = cellIntList(row, column);
  return i < list.size() ? list[i] : 0;
}

std::vector<std::int64_t> intList(const DataTDRow& row, std::string_view column) {
  const TdIntList& list = cellIntList(row, column);
  return {list.begin(), list.end()};
}

// Example: a "_Rare" of 10 gives 8.
std::int64_t rarity(const DataTDRow& row) {
  return 18 - cellInt(row, "_Rare");
}

std::int64_t skillCategory(const DataTDRow& row) {
  return cellInt(row, "_skillCategory");
}

// A missing or non-integer category falls through to counting the linked level rows.
std::int64_t skillLevelCapMin(const DataTDRow& row) {
  const TdValue* category = row.getField("_skillCategory");
  if (category != nullptr) {
    if (const auto* v = std::get_if<std::int64_t>(category); v != nullptr && (*v == 1 || *v == 2)) return 5;
  }
  return static_cast<std::int64_t>(linkedRows(row, "skilldata").size());
}

std::int64_t decorSize(const DataTDRow& row) {
  return cellInt(row, "_SlotLevelAcc");
}

std::int64_t decorSkillId(const DataTDRow& row, std::size_t i) {
  return intAtOr0(row, "skill_id", i);
}

std::int64_t decorSkillLevel(const DataTDRow& row, std::size_t i) {
  return intAtOr0(row, "_SkillLevel", i);
}

// A missing or non-integer cell gives -1, and only the two listed values map to 0 and 1.
std::int64_t decorType(const DataTDRow& row) {
  const TdValue* cell = row.getField("_AccessoryType");
  const auto* v = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
  if (v == nullptr) return -1;
  if (*v == -1638455296) return 0;
  if (*v == 1842954880) return 1;
  return -1;
}

// Takes the rarity of the first linked series row. An empty link prints the row id, then throws.
std::int64_t armorRarity(const DataTDRow& row) {
  const std::vector<DataTDRow*>& series = linkedRows(row, "armorseriesdata");
  if (series.empty()) {
    consolePrint(searchRowIdText(row));
    throw TypeError("armour " + searchRowIdText(row) + " has no series row");
  }
  return rarity(*series.front());
}

}  // namespace search_reads
