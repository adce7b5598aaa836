// The conditions of one search run. Made from the saved preset on the interface thread (sharing
// its lists), or decoded from a job on a worker (owning all its lists).
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/buildsim/records/id_map.h"
#include "base/buildsim/records/skill_condition.h"

class ConditionData {
 public:
  // [no decorations at all, every decoration unlimited, owned default is none]
  SharedList<std::int64_t> gemConditions{0, 1, 0};
  // [mode, a, b]: mode 0 real weapons (a locked id, else b the weapon type), mode 1 a template
  // weapon of type a with slot layout index b.
  SharedList<std::int64_t> weaponCondition{0, 0, 0};
  std::vector<SkillConditionPtr> skillConditions;
  SharedList<std::int64_t> excludedArmorConditions;
  // A game talisman by its table id, an owned talisman by its id negated.
  SharedList<std::int64_t> excludedCharmConditions;
  SharedList<std::int64_t> excludedWeaponConditions;
  // Per gear position 0-5; an owned talisman is locked by its id negated.
  SharedList<std::int64_t> lockedGearConditions;
  // Rank tiers 0-2 whose gear may be used; empty admits none.
  SharedList<std::int64_t> hunterRankConditions;
  std::int64_t maxResultConditions = 200;
  // Wanted free slots: 0-3 armour-type sizes 1-4, 4-7 weapon-type sizes 1-4.
  SharedList<std::int64_t> emptySlotsConditions{0, 0, 0, 0, 0, 0, 0, 0};
  SharedList<std::int64_t> sexConditions{0};

  // Every field but sexConditions back to its default, in new lists.
  void reset();
  // An independent deep copy: nothing is shared with this one.
  ConditionData copy() const;

  nlohmann::ordered_json toJson() const;
  static ConditionData fromJson(const nlohmann::ordered_json& json);
  // One line per field but sexConditions, for logs.
  std::string toString() const;
};
