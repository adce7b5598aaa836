// Per candidate: what the candidates from it to the end of the ordered list can still offer, per
// gear position (rows) and slot size 1-4 (columns; column 0 stays 0).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

class GearSlotRating {
 public:
  // A new rating has six rows; the candidate ordering gives every candidate seven (one per
  // position 0-6).
  static constexpr std::size_t kNewRows = 6;

  std::vector<std::array<std::int64_t, 5>> bestSlots = std::vector<std::array<std::int64_t, 5>>(kNewRows);
  std::vector<std::array<double, 5>> bestSkillSV = std::vector<std::array<double, 5>>(kNewRows);

  nlohmann::ordered_json toJson() const;
  static GearSlotRating fromJson(const nlohmann::ordered_json& json);
  // bestSlots " | " bestSkillSV
  std::string toString() const;
};
