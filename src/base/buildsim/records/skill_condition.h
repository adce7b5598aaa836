// One wanted skill with its level; also the skill entry of talismans, armour and table rows.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class SkillCondition {
 public:
  std::int64_t skillId = 0;
  // In a search, a wanted level 0 means no candidate gear may carry the skill.
  std::int64_t level = 0;
  // Carried in the JSON form only; nothing fills or reads it.
  std::vector<std::int64_t> methods;

  SkillCondition() = default;
  SkillCondition(std::int64_t skillId, std::int64_t level) : skillId(skillId), level(level) {}

  nlohmann::ordered_json toJson() const;
  static SkillCondition fromJson(const nlohmann::ordered_json& json);
  // "12 3, [a, b]"
  std::string toString() const;

  friend bool operator==(const SkillCondition&, const SkillCondition&) = default;
};

// The saved preset and the conditions made from it hold the very same skill objects.
using SkillConditionPtr = std::shared_ptr<SkillCondition>;
