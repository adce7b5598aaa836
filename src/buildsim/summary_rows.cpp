/*
 * Looks up rows by id in five game tables and reads their cells for the saved-build summary.
 * Unlike the search reads, the category, decoration type and fallback readers give a default for a
 * missing cell. The level cap still throws TypeError when its relation was never linked.
 */
#include "buildsim/summary_rows.h"

#include <algorithm>
#include <array>
#include <string>
#include <variant>

#include "gamedata/cache.h"
#include "gamedata/cell_read.h"
#include "sdk/core/errors.h"

namespace summary_rows {

const DataTDRow* skillRow(std::int64_t id) {
  return Cache::getTableRowByIDSafely("skillcommondata", id);
}
const DataTDRow* decorRow(std::int64_t id) {
  return Cache::getTableRowByIDSafely("accessorydata", id);
}
const DataTDRow* armorRow(std::int64_t id) {
  return Cache::getTableRowByIDSafely("armordata", id);
}
const DataTDRow* weaponRow(std::int64_t id) {
  return Cache::getTableRowByIDSafely("weapons", id);
}
const DataTDRow* amuletRow(std::int64_t id) {
  return Cache::getTableRowByIDSafely("amuletdata", id);
}

// A missing or non-integer cell gives 0, and skillLevelCap then counts level rows for it.
std::int64_t skillCategory(const DataTDRow& row) {
  const TdValue* cell = row.getField("_skillCategory");
  const auto* value = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
  return value == nullptr ? 0 : *value;
}

std::int64_t skillLevelCap(const DataTDRow& row) {
  const std::int64_t category = skillCategory(row);
  if (category == 1 || category == 2) return 5;
  const auto* levels = row.related("skilldata");
  if (levels == nullptr) {
    throw TypeError("skill " + std::to_string(rowIntId(row)) +
                    " has no related rows of \"skilldata\": the relation was not linked");
  }
  return static_cast<std::int64_t>(levels->size());
}

std::int64_t decorType(const DataTDRow& row) {
  const TdValue* cell = row.getField("_AccessoryType");
  const auto* value = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
  if (value == nullptr) return -1;
  if (*value == -1638455296) return 0;
  if (*value == 1842954880) return 1;
  return -1;
}

// A type index outside 0-13 logs a warning and gives 1.0.
double weaponFactor(std::int64_t typeIndex) {
  static constexpr std::array<double, 14> kFactors{4.8, 3.3, 1.4, 1.4, 5.2, 4.2, 2.3,
                                                   2.3, 3.5, 3.6, 3.1, 1.3, 1.5, 1.2};
  if (typeIndex < 0 || typeIndex >= static_cast<std::int64_t>(kFactors.size())) {
    summaryLog().warning("weapon type " + std::to_string(typeIndex) + " has no attack factor");
    return 1.0;
  }
  return kFactors[static_cast<std::size_t>(typeIndex)];
}

// Copies up to seven base values, padding with 0, and finds the last colour above 0 (or colour 0
// when none is). It then adds up to four "_TakumiValList" steps from that colour on, stopping at
// the seventh. Example: base {50, 50, 50} with steps {10, 10} gives {50, 50, 60, 10, 0, 0, 0}. A
// missing or non-list steps cell leaves the base.
std::vector<std::int64_t> skilledSharpness(const DataTDRow& row) {
  constexpr std::size_t kColours = 7;
  const TdIntList& base = cellIntList(row, "_SharpnessValList");
  const TdValue* stepsCell = row.getField("_TakumiValList");
  const auto* steps = stepsCell == nullptr ? nullptr : std::get_if<TdIntList>(stepsCell);
  std::vector<std::int64_t> out(kColours, 0);
  std::copy_n(base.begin(), std::min(base.size(), kColours), out.begin());
  std::size_t start = 0;
  for (std::size_t c = kColours; c-- > 0;) {
    if (out[c] > 0) {
      start = c;
      break;
    }
  }
  for (std::size_t j = 0; steps != nullptr && j < steps->size() && j < 4 && start + j < kColours; ++j) {
    out[start + j] += (*steps)[j];
  }
  return out;
}

std::int64_t listAt(const DataTDRow& row, const char* column, std::size_t i) {
  const TdIntList& list = cellIntList(row, column);
  return i < list.size() ? list[i] : 0;
}

// An absent or empty cell gives the fallback, and any other cell is read through cellInt.
std::int64_t intOr(const DataTDRow& row, const char* column, std::int64_t fallback) {
  const TdValue* cell = row.getField(column);
  if (cell == nullptr || std::holds_alternative<std::monostate>(*cell)) return fallback;
  return cellInt(row, column);
}

}  // namespace summary_rows
