// One of the user's own talismans as a search job carries it.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/buildsim/records/id_map.h"
#include "base/buildsim/records/skill_condition.h"

class TalismanData {
 public:
  std::int64_t id = 0;
  // Empty entries (skill id 0) included.
  std::vector<SkillCondition> skills;
  std::array<std::int64_t, 3> slots{};
  // 1 for a weapon-type slot.
  std::array<std::int64_t, 3> slotType{};
  std::int64_t rarity = 6;

  // "护石[" then "name level " per skill, "]"; a skill missing from `names` has an empty name.
  std::string name(const IdMap<std::string>& names) const;

  nlohmann::ordered_json toJson() const;
  static TalismanData fromJson(const nlohmann::ordered_json& json);
  // The JSON text, for logs.
  std::string toString() const;
};
