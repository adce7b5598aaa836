/*
 * Carries out the filter dialog's actions on the store. Tile order and shown levels are pure
 * reads, while tap and reset change filterSkills, then re-filter, recount and notify.
 * writeConditions copies the filter into a preset.
 */
#include "domain/buildsim/coordinator/result_filter.h"

#include <algorithm>

#include "base/buildsim/records/extra_skill_code.h"
#include "base/buildsim/records/extra_skill_list.h"
#include "domain/buildsim/summaries/summary_rows.h"
#include "domain/gamedata/skill_row.h"

namespace result_filter {

std::int64_t skillGroup(std::int64_t skillId) {
  const DataTDRow* row = summary_rows::skillRow(skillId);
  // Skills without a row share group 0.
  return row == nullptr ? 0 : summary_rows::skillCategory(*row);
}

std::vector<std::int64_t> tileOrder(std::vector<std::int64_t> codes, const GroupOf& groupOf) {
  // Free slots (negative codes) sort ascending by code ahead of every skill; skills by group,
  // highest first, keeping their order within a group.
  std::stable_sort(codes.begin(), codes.end(), [&](std::int64_t a, std::int64_t b) {
    // Negative codes (free slots) sort before every skill and ascending among themselves.
    if (a >= 0 && b >= 0) return groupOf(extra_skill::keyOf(a)) > groupOf(extra_skill::keyOf(b));
    return a < b;
  });
  return codes;
}

std::int64_t shownLevel(std::int64_t code) {
  const std::int64_t level = extra_skill::levelOf(code);
  if (extra_skill::isSlot(code)) return std::min<std::int64_t>(level, 7);
  const DataTDRow* row = summary_rows::skillRow(extra_skill::keyOf(code));
  // An unknown skill keeps the code's own level.
  return row == nullptr ? level : std::min(level, SkillRow::levelCapMin(*row));
}

bool isSelected(const IdMap<std::int64_t>& filter, std::int64_t key, std::int64_t level) {
  const auto it = filter.find(key);
  return it != filter.end() && it->second == level;
}

namespace {

void refilter(CacheSimulator& store, const SimulatorPreset& preset) {
  // applySkillFilter already notifies; the second rebuild lets listeners also see the recounted
  // extra skills.
  store.applySkillFilter();
  store.updateExtraSkills(preset.getNeedSp());
  store.simUpdate().rebuild();
}

}  // namespace

void tap(CacheSimulator& store, const SimulatorPreset& preset, std::int64_t key, std::int64_t level) {
  // Read before the erase; erasing first also puts a re-picked key at the end of the picking
  // order.
  const bool selected = isSelected(store.filterSkills, key, level);
  store.filterSkills.erase(key);
  if (!selected) store.filterSkills.insert_or_assign(key, level);
  refilter(store, preset);
}

void reset(CacheSimulator& store, const SimulatorPreset& preset) {
  store.filterSkills.clear();
  refilter(store, preset);
}

bool writeConditions(const IdMap<std::int64_t>& filter, SimulatorPreset& preset) {
  if (filter.empty()) return false;
  std::vector<std::int64_t> codes;
  // One code per filter entry, in picking order.
  for (const auto& [key, level] : filter) codes.push_back(extra_skill::codeOf(key, level));
  extra_skill::applyActivated(preset, codes);
  return true;
}

}  // namespace result_filter
