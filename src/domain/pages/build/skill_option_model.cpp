/*
 * Orders the wanted skills and derives the group runs and label colours from that order.
 * countGroups expects displayOrder's output, whose sorting by group makes each group a single run.
 */
#include "domain/pages/build/skill_option_model.h"

#include <algorithm>

namespace skill_option {

Pairs displayOrder(const std::vector<SkillConditionPtr>& skills, const GroupOf& groupOf) {
  std::vector<std::pair<std::int64_t, Pairs::value_type>> keyed;
  for (const SkillConditionPtr& s : skills) {
    // Null conditions are left out.
    if (s) keyed.push_back({groupOf(s->skillId), {s->skillId, s->level}});
  }
  std::stable_sort(keyed.begin(), keyed.end(), [](const auto& a, const auto& b) {
    if (a.first != b.first) return a.first > b.first;
    return a.second.first < b.second.first;
  });
  Pairs out;
  out.reserve(keyed.size());
  for (const auto& [group, pair] : keyed) out.push_back(pair);
  return out;
}

Pairs countGroups(const Pairs& display, const GroupOf& groupOf) {
  if (display.empty()) return {{-1, 0}};
  Pairs runs;
  for (const auto& [id, level] : display) {
    const std::int64_t group = groupOf(id);
    // Only neighbours merge: groups 5, 5, 2 give [[5, 2], [2, 1]].
    if (runs.empty() || runs.back().first != group) {
      runs.push_back({group, 1});
    } else {
      ++runs.back().second;
    }
  }
  return runs;
}

Label labelFor(std::int64_t level, std::int64_t levelCapMax, std::int64_t lastLevel) {
  if (level == 0) return Label::excluded;
  // Checked before highest, so a level above the cap shows as over even if it equals lastLevel.
  if (level > levelCapMax) return Label::over;
  if (level == lastLevel) return Label::highest;
  return Label::normal;
}

}  // namespace skill_option
