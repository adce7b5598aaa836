/*
 * Reads ids and skill facts from the loaded game tables for build-page tests, giving -1 when a
 * skill id has no row.
 */
#include "game_rows.h"

#include "buildsim/summaries/summary_rows.h"
#include "gamedata/cache.h"
#include "gamedata/skill_row.h"

namespace game_rows {

std::vector<std::int64_t> ids(const std::string& table) {
  std::vector<std::int64_t> out;
  for (const DataTDRow* row : Cache::getTableRows(table))
    out.push_back(std::get<std::int64_t>(row->values[0]));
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

}  // namespace game_rows
