// Reduced game-table rows a search job carries: only what the search reads.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/buildsim/records/skill_condition.h"

// A skill's id, its maximum level and a real-valued skillSv; the three keys of its JSON object are
// these member names.
class WorkerSkillRow {
 public:
  std::int64_t id = 0;
  std::int64_t maxLevel = 0;
  double skillSv = 0.0;

  nlohmann::ordered_json toJson() const;
  static WorkerSkillRow fromJson(const nlohmann::ordered_json& json);
  // Defaulted equality compares every member in declaration order, so two rows are equal only when
  // all fields match; skillSv is compared as a double with ==.
  friend bool operator==(const WorkerSkillRow&, const WorkerSkillRow&) = default;
};

// A decoration row: rarity, slot size and two skills, each kept as a separate id and level field.
class WorkerDecorRow {
 public:
  std::int64_t id = 0;
  std::int64_t rarity = 0;
  std::int64_t size = 0;
  std::int64_t skillId1 = 0;
  std::int64_t skillLevel1 = 0;
  std::int64_t skillId2 = 0;
  std::int64_t skillLevel2 = 0;

  nlohmann::ordered_json toJson() const;
  static WorkerDecorRow fromJson(const nlohmann::ordered_json& json);
  friend bool operator==(const WorkerDecorRow&, const WorkerDecorRow&) = default;
};

// A weapon row with a variable-length slots list and a fixed-length skill list.
class WorkerWeaponRow {
 public:
  std::int64_t id = 0;
  std::int64_t weaponType = 0;
  std::int64_t rarity = 0;
  std::int64_t initdef = 0;
  std::vector<std::int64_t> slots;
  // Four entries, empty ones (skill id 0) included.
  std::vector<SkillCondition> skills;

  nlohmann::ordered_json toJson() const;
  static WorkerWeaponRow fromJson(const nlohmann::ordered_json& json);
  // The JSON text, for logs.
  std::string toString() const;
  friend bool operator==(const WorkerWeaponRow&, const WorkerWeaponRow&) = default;
};

// An armour row: like a weapon row but with a part number, five resist values and a longer skill
// list.
class WorkerArmorRow {
 public:
  std::int64_t id = 0;
  // 0-4.
  std::int64_t part = 0;
  std::int64_t rarity = 0;
  std::int64_t initdef = 0;
  // Fixed at five values; fromJson reads exactly this many with readIntArray<5>.
  std::array<std::int64_t, 5> resists{};
  std::vector<std::int64_t> slots;
  // Seven entries, empty ones included.
  std::vector<SkillCondition> skills;

  nlohmann::ordered_json toJson() const;
  static WorkerArmorRow fromJson(const nlohmann::ordered_json& json);
  std::string toString() const;
  friend bool operator==(const WorkerArmorRow&, const WorkerArmorRow&) = default;
};

// The smallest row: only an id, a rarity and a short skill list.
class WorkerAmuletRow {
 public:
  std::int64_t id = 0;
  std::int64_t rarity = 0;
  // Three entries, empty ones included.
  std::vector<SkillCondition> skills;

  nlohmann::ordered_json toJson() const;
  static WorkerAmuletRow fromJson(const nlohmann::ordered_json& json);
  std::string toString() const;
  friend bool operator==(const WorkerAmuletRow&, const WorkerAmuletRow&) = default;
};
