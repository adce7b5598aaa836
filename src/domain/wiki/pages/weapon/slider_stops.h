// The integer stops of the weapon pages' sliders (a Qt slider has no fractional stops): position i
// of a slider maps to the value the page shows. Plain C++.
#pragma once

#include <cstdint>
#include <optional>

namespace slider_stops {

// The handicraft slider: positions 0–5 are the levels 0–5.
inline constexpr int kHandicraftMax = 5;
inline std::int64_t handicraftLevel(int position) {
  return position < 0 ? 0 : position > kHandicraftMax ? kHandicraftMax : position;
}

// The kinsect slider: positions 0–10 give the level index ⌊9i/10⌋ (0–9), so the first two stops
// show level 1 and the last shows 10.
inline constexpr int kKinsectPositions = 10;
inline std::int64_t kinsectLevelIndex(int position) {
  const int i = position < 0 ? 0 : position > kKinsectPositions ? kKinsectPositions : position;
  return (9 * i) / 10;
}

// A bowgun part slot with `parts` parts: positions 0–parts give the part index ⌊i(n−1)/n⌋; none
// for a slot without parts (its slider is left out and it fits no part).
inline std::optional<std::int64_t> partIndex(std::int64_t parts, std::int64_t position) {
  if (parts <= 0) return std::nullopt;
  const std::int64_t i = position < 0 ? 0 : position > parts ? parts : position;
  return i * (parts - 1) / parts;
}

}  // namespace slider_stops
