#include "search_condition_sets.h"

#include <algorithm>
#include <random>
#include <vector>

#include "base/buildsim/records/search_presets.h"

namespace {

struct SkillPick {
  std::int64_t id = 0;
  std::int64_t maxLevel = 0;
};

// Skills a decoration gives at level 1 (so a search can reach them without a particular gear),
// split into armour-side and weapon skills, each in a fixed shuffled order.
struct SkillPools {
  std::vector<SkillPick> armour;
  std::vector<SkillPick> weapon;
};

SkillPools skillPools(const WorkerCache& cache) {
  SkillPools pools;
  for (const auto& [id, row] : *cache.skillTable) {
    if (row.maxLevel < 1 || cache.cachedSkillLv1GemSize->count(id) == 0) continue;
    const auto type = cache.cachedSkillType->find(id);
    const bool weapon = type != cache.cachedSkillType->end() && type->second == 3;
    (weapon ? pools.weapon : pools.armour).push_back({id, row.maxLevel});
  }
  std::mt19937 rng(15);
  std::shuffle(pools.armour.begin(), pools.armour.end(), rng);
  std::shuffle(pools.weapon.begin(), pools.weapon.end(), rng);
  return pools;
}

// One skill of `pool` per entry of `levels`, wanted at that level: the first skills in pool
// order that reach their level and are not wanted yet.
void want(ConditionData& conditions, const std::vector<SkillPick>& pool, std::initializer_list<int> levels) {
  for (const int level : levels) {
    for (const SkillPick& skill : pool) {
      const bool taken = std::any_of(conditions.skillConditions.begin(), conditions.skillConditions.end(),
                                     [&](const SkillConditionPtr& c) { return c->skillId == skill.id; });
      if (taken || skill.maxLevel < level) continue;
      conditions.skillConditions.push_back(std::make_shared<SkillCondition>(skill.id, level));
      break;
    }
  }
}

// Replaces the wanted skills by these (id, level) pairs.
void wantOnly(ConditionData& conditions, std::initializer_list<std::pair<std::int64_t, std::int64_t>> skills) {
  conditions.skillConditions.clear();
  for (const auto& [id, level] : skills)
    conditions.skillConditions.push_back(std::make_shared<SkillCondition>(id, level));
}

}  // namespace

const NamedConditionSet kConditionSets[11] = {{"easy", ConditionSet::Easy},
                                              {"medium", ConditionSet::Medium},
                                              {"hard", ConditionSet::Hard},
                                              {"infeasible", ConditionSet::Infeasible},
                                              {"large_limit", ConditionSet::LargeLimit},
                                              {"many_builds", ConditionSet::ManyBuilds},
                                              {"unarmoured", ConditionSet::Unarmoured},
                                              {"unarmoured_high", ConditionSet::UnarmouredHigh},
                                              {"unarmoured_infeasible", ConditionSet::UnarmouredInfeasible},
                                              {"bonus_needed", ConditionSet::BonusNeeded},
                                              {"bonus_talisman", ConditionSet::BonusTalisman}};

std::optional<ConditionSet> conditionSetNamed(const std::string& name) {
  for (const NamedConditionSet& named : kConditionSets) {
    if (name == named.name) return named.set;
  }
  return std::nullopt;
}

// The levels are set where the default synthetic set turns, so that each set does what its name
// says there: medium has fewer builds than its limit of 200, hard only a few, infeasible none.
WorkerUserSettings conditionSet(ConditionSet set, const WorkerCache& cache) {
  const SkillPools pools = skillPools(cache);
  ConditionData conditions;
  conditions.hunterRankConditions = SharedList<std::int64_t>{0, 1, 2};
  conditions.lockedGearConditions = SharedList<std::int64_t>{0, 0, 0, 0, 0, 0};
  switch (set) {
    case ConditionSet::Easy:
    case ConditionSet::ManyBuilds:
      want(conditions, pools.armour, {1, 1, 1});
      if (set == ConditionSet::ManyBuilds) conditions.maxResultConditions = 20000;
      break;
    case ConditionSet::Medium:
    case ConditionSet::LargeLimit:
      want(conditions, pools.armour, {6, 6, 6, 4});
      want(conditions, pools.weapon, {3, 3});
      conditions.emptySlotsConditions = SharedList<std::int64_t>{1, 0, 0, 0, 0, 0, 0, 0};
      if (set == ConditionSet::LargeLimit) conditions.maxResultConditions = 20000;
      break;
    case ConditionSet::Hard:
      want(conditions, pools.armour, {4, 4, 4, 4, 4, 3, 3, 3, 3});
      break;
    case ConditionSet::Infeasible:
      want(conditions, pools.armour, {7, 7, 7, 7});
      want(conditions, pools.weapon, {3, 3});
      break;
    // The skills of these four are those of the default set (its weapon skills, and armour pieces
    // of the series), as the problems were first met.
    case ConditionSet::Unarmoured:
      wantOnly(conditions, {{16777338, 3}, {16777306, 3}});
      break;
    case ConditionSet::UnarmouredHigh:
      wantOnly(conditions, {{16777306, 5}, {16777217, 3}});
      break;
    case ConditionSet::UnarmouredInfeasible:
      wantOnly(conditions, {{16777338, 4}, {16777306, 4}});
      break;
    case ConditionSet::BonusNeeded:
      wantOnly(conditions, {{16777383, 5}, {16777377, 4}});
      conditions.lockedGearConditions = SharedList<std::int64_t>{41943703, 41943660, 0, 41943869, 0, 0};
      for (const auto& [id, row] : *cache.amuletTable) conditions.excludedCharmConditions.push_back(id);
      for (const auto& [id, row] : *cache.weaponTable) {
        if (row.weaponType == 0) conditions.excludedWeaponConditions.push_back(id);
      }
      conditions.maxResultConditions = 100000;
      break;
    case ConditionSet::BonusTalisman: {
      wantOnly(conditions, {{16777388, 3}, {16777219, 2}});
      conditions.lockedGearConditions = SharedList<std::int64_t>{0, 41944202, 41943833, 0, 41943070, 0};
      conditions.maxResultConditions = 100000;
      TalismanData talisman;
      talisman.id = 1;
      talisman.skills = {SkillCondition(111, 1), SkillCondition(16777388, 1)};
      return WorkerUserSettings(std::move(conditions), {1, 1, 1, 1}, {}, {talisman}, {});
    }
  }
  return WorkerUserSettings(std::move(conditions), {1, 1, 1, 1}, {}, {}, {});
}

std::optional<WorkerUserSettings> presetConditionSet(const std::string& name) {
  const std::optional<SimulatorPreset> preset = search_presets::load(name);
  if (!preset) return std::nullopt;
  return WorkerUserSettings(preset->toConditionData().copy(), {1, 1, 1, 1}, {}, {}, {});
}

std::string describe(const WorkerUserSettings& settings) {
  std::string out;
  for (const auto& s : settings.conditions.skillConditions) {
    if (!out.empty()) out += ' ';
    out += std::to_string(s->skillId) + ':' + std::to_string(s->level);
  }
  return out;
}
