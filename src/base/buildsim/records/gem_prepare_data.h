// One decoration as the search handles it. A negative gemId is a template decoration,
// -(skill id x 10 + level): one skill level taken from a two-skill decoration.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

class GemPrepareData {
 public:
  std::int64_t gemId = 0;
  std::int64_t gemSize = 0;
  std::int64_t skillId1 = 0;
  std::int64_t skillLevel1 = 0;
  // 0 and 0 for a one-skill decoration.
  std::int64_t skillId2 = 0;
  std::int64_t skillLevel2 = 0;
  // 0 goes into weapon-type slots, 1 into armour-type slots, -1 neither.
  std::int64_t decorType = 0;
  std::optional<std::string> name;

  nlohmann::ordered_json toJson() const;
  static GemPrepareData fromJson(const nlohmann::ordered_json& json);
  // "name (gemId) S<size>L<level1>L<level2>"
  std::string toString() const;

  // A decoration is identified by its id alone: the solver's counts are keyed by these records.
  friend bool operator==(const GemPrepareData& a, const GemPrepareData& b) { return a.gemId == b.gemId; }
};

template <>
struct std::hash<GemPrepareData> {
  std::size_t operator()(const GemPrepareData& gem) const noexcept {
    return std::hash<std::int64_t>{}(gem.gemId);
  }
};
