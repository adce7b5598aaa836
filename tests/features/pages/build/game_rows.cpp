/*
 * Reads facts from the loaded game tables for the page tests: row ids, integer columns, a skill's
 * category and level count, and one armour piece per part. Each function walks the cache's rows in
 * table order or looks a skill up by id, and none keeps state between calls.
 */
#include "game_rows.h"

#include "domain/buildsim/summaries/summary_rows.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/skill_row.h"

namespace game_rows {

std::vector<std::int64_t> ids(const std::string& table) {
  std::vector<std::int64_t> out;
  // Assumes every row's first value holds an integer id; std::get throws bad_variant_access
  // otherwise.
  for (const DataTDRow* row : Cache::getTableRows(table))
    out.push_back(std::get<std::int64_t>(row->values[0]));
  return out;
}

std::vector<std::int64_t> column(const std::string& table, const std::string& name) {
  std::vector<std::int64_t> out;
  for (const DataTDRow* row : Cache::getTableRows(table)) {
    const TdValue* cell = row->getField(name);
    // A missing or non-integer cell gives 0, so the result keeps one entry per row.
    out.push_back(cell && std::holds_alternative<std::int64_t>(*cell) ? std::get<std::int64_t>(*cell) : 0);
  }
  return out;
}

std::int64_t skillGroup(std::int64_t skillId) {
  const DataTDRow* row = summary_rows::skillRow(skillId);
  return row ? summary_rows::skillCategory(*row) : -1;
}

std::int64_t skillLevels(std::int64_t skillId) {
  const DataTDRow* row = summary_rows::skillRow(skillId);
  return row ? SkillRow::levelActivateNum(*row) : -1;
}

std::vector<std::int64_t> firstArmourOfEachPart() {
  std::vector<std::int64_t> out(5, 0);
  for (const DataTDRow* row : Cache::getTableRows("armordata")) {
    const std::int64_t part = ArmorRow::armorType(*row);
    // Parts outside 0 to 4 are skipped, and a filled part keeps its first piece, so of two part-0
    // rows only the earlier id stays.
    if (part < 0 || part > 4 || out[static_cast<std::size_t>(part)] != 0) continue;
    out[static_cast<std::size_t>(part)] = std::get<std::int64_t>(row->values[0]);
  }
  return out;
}

}  // namespace game_rows
