// A user armour piece as a job can carry it; every search page sends an empty list of them.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/buildsim/records/skill_condition.h"

class ArmorData {
 public:
  std::int64_t id = 0;
  std::int64_t armorId = 0;
  std::int64_t def = 0;
  std::vector<SkillCondition> skills;
  std::array<std::int64_t, 3> slots{};
  std::array<std::int64_t, 5> resists{};

  nlohmann::ordered_json toJson() const;
  static ArmorData fromJson(const nlohmann::ordered_json& json);
};
