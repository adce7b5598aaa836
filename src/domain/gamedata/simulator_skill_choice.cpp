/*
 * Updates a preset's wanted-skill list: it drops any existing condition for the skill and, when
 * ticked, appends a new one whose level comes from the skill tables.
 */
#include "domain/gamedata/simulator_skill_choice.h"

#include <algorithm>

#include "base/buildsim/records/simulator_preset.h"
#include "base/sdk/formats/data_td.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/skill_row.h"

namespace simulator_skill_choice {

namespace {

std::int64_t intOf(const TdValue* cell) {
  // A missing cell, or one that does not hold an integer, reads as 0.
  const auto* value = cell ? std::get_if<std::int64_t>(cell) : nullptr;
  return value ? *value : 0;
}

}  // namespace

void choose(SimulatorPreset& preset, std::int64_t skillId, bool ticked, std::optional<std::int64_t> pips) {
  auto& skills = preset.skill;
  const auto it = std::find_if(skills.begin(), skills.end(),
                               [&](const SkillConditionPtr& c) { return c && c->skillId == skillId; });
  // Only the first matching condition is erased; null entries never match the predicate.
  if (it != skills.end()) skills.erase(it);
  if (ticked) {
    if (const DataTDRow* row = Cache::getTableRowByIDSafely("skillcommondata", skillId)) {
      const std::int64_t levels = SkillRow::levelActivateNum(*row);
      std::int64_t level = 0;
      if (pips) {
        // Clamping to 0..levels keeps getActivateSkillShowLevel within its rows; for example, 9
        // pips on a 5-level skill reads row 5.
        level = SkillRow::getActivateSkillShowLevel(*row, std::clamp<std::int64_t>(*pips, 0, levels));
      } else if (levels > 0) {
        // The levels > 0 guard avoids levelCapLastLevel's RangeError, so a skill without levels
        // gets level 0.
        level = intOf(SkillRow::levelCapLastLevel(*row));
      }
      skills.push_back(std::make_shared<SkillCondition>(skillId, level));
    }
  }
}

}  // namespace simulator_skill_choice
