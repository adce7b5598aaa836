#include "buildsim/summary_rows.h"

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

std::int64_t listAt(const DataTDRow& row, const char* column, std::size_t i) {
  const TdIntList& list = cellIntList(row, column);
  return i < list.size() ? list[i] : 0;
}

std::int64_t intOr(const DataTDRow& row, const char* column, std::int64_t fallback) {
  const TdValue* cell = row.getField(column);
  if (cell == nullptr || std::holds_alternative<std::monostate>(*cell)) return fallback;
  return cellInt(row, column);
}

}  // namespace summary_rows
