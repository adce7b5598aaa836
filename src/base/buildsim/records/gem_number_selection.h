// An id with a number: the allowed count of a decoration in a search, or a skill level in a
// build's statistics.
#pragma once

#include <cstdint>
#include <string>

#include <nlohmann/json_fwd.hpp>

class GemNumberSelection {
 public:
  std::int64_t defineId = 0;
  std::int64_t number = 0;

  GemNumberSelection() = default;
  GemNumberSelection(std::int64_t defineId, std::int64_t number) : defineId(defineId), number(number) {}

  nlohmann::ordered_json toJson() const;
  // "Skill: <defineId>, <number>"
  std::string toString() const {
    return "Skill: " + std::to_string(defineId) + ", " + std::to_string(number);
  }

  friend bool operator==(const GemNumberSelection&, const GemNumberSelection&) = default;
};
