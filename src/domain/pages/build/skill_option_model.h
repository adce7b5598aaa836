// The wanted-skills card without its views: the order it shows the skills in, its group runs and
// the colour rule of a skill's label.
#pragma once

#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "base/buildsim/records/skill_condition.h"

namespace skill_option {

// [skill id, level] pairs.
using Pairs = std::vector<std::pair<std::int64_t, std::int64_t>>;
using GroupOf = std::function<std::int64_t(std::int64_t skillId)>;

// The conditions sorted by skill group, highest first, then by skill id.
Pairs displayOrder(const std::vector<SkillConditionPtr>& skills, const GroupOf& groupOf);
// [group, count] per run of equal groups in display order; [[−1, 0]] for none.
Pairs countGroups(const Pairs& display, const GroupOf& groupOf);

enum class Label {
  excluded,  // level 0: grey, the name alone
  over,      // above the skill's highest level: lavender
  highest,   // the skill's highest level: orange
  normal,    // gold
};
Label labelFor(std::int64_t level, std::int64_t levelCapMax, std::int64_t lastLevel);

}  // namespace skill_option
