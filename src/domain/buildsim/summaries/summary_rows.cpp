/*
 * Reads the game tables for both summaries through the Cache's safe lookups, which give null for a
 * missing row. The integer readers fall back to 0 or a given value instead of failing, and an
 * out-of-range weapon type is logged and read as factor 1.0.
 */
#include "domain/buildsim/summaries/summary_rows.h"

#include <string>
#include <variant>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/weapon_row.h"
#include "domain/gamedata/weapon_type.h"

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
  const TdValue* cell = SkillRow::groupId(row);
  // A missing cell or a non-integer value gives category 0.
  const auto* value = cell == nullptr ? nullptr : std::get_if<std::int64_t>(cell);
  return value == nullptr ? 0 : *value;
}

std::int64_t skillLevelCap(const DataTDRow& row) {
  return SkillRow::levelCapMin(row);
}

std::int64_t decorType(const DataTDRow& row) {
  return DecorRow::decorType(row);
}

double weaponFactor(std::int64_t typeIndex) {
  // An index outside the type range is logged and returns the neutral factor, so the attack figure
  // stays unscaled.
  if (typeIndex < 0 || typeIndex >= kWeaponTypeCount) {
    summaryLog().warning("weapon type " + std::to_string(typeIndex) + " has no attack factor");
    return 1.0;
  }
  return WeaponRow::attackMultiplier(typeIndex);
}

std::int64_t listAt(const DataTDRow& row, const char* column, std::size_t i) {
  const TdIntList& list = cellIntList(row, column);
  // An index past the end of the list reads 0, which callers treat as no skill or no slot.
  return i < list.size() ? list[i] : 0;
}

std::int64_t intOr(const DataTDRow& row, const char* column, std::int64_t fallback) {
  const TdValue* cell = row.getField(column);
  // An absent cell and an empty (monostate) cell both give the fallback. Any other value goes
  // through cellInt.
  if (cell == nullptr || std::holds_alternative<std::monostate>(*cell)) return fallback;
  return cellInt(row, column);
}

}  // namespace summary_rows
