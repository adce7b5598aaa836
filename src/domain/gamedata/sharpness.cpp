/*
 * Builds the bar in two passes. The first pass chooses base or max and trims the top of max by the
 * handicraft levels not reached. The second pass moves extra points: it takes tens from the lowest
 * colours that can give them and adds the whole addition to the highest colour that is not empty.
 */
#include "domain/gamedata/sharpness.h"

#include <algorithm>
#include <numeric>

SharpnessResult calcSharpness(std::span<const std::int64_t> base, std::span<const std::int64_t> max,
                              std::int64_t skill, std::int64_t addition) {
  SharpnessResult out;
  const std::int64_t gap = std::accumulate(max.begin(), max.end(), std::int64_t{0}) -
                           std::accumulate(base.begin(), base.end(), std::int64_t{0});
  if (gap < 1 || skill < 1) {
    out.segments.assign(base.begin(), base.end());
  } else {
    std::int64_t cut = 0;
    if (gap < 10 * skill) {
      // Here the cut stays 0 and the full max bar is kept; for example, a gap of 25 at skill 5
      // gives level 2.
      out.level = gap / 10;
    } else {
      out.level = skill;
      // For example, a base summing to 100, a max summing to 150 and skill 3 give gap 50, level 3
      // and 20 points cut off the top.
      cut = gap - 10 * skill;
    }
    out.segments.assign(max.begin(), max.end());
    // Off the top: whole colours while they are shorter than what is left, then part of one.
    while (!out.segments.empty()) {
      std::int64_t& top = out.segments.back();
      if (top >= cut) {
        top -= cut;
        break;
      }
      cut -= top;
      out.segments.pop_back();
    }
  }

  if (addition > 0) {
    // An addition of 15 runs this loop twice (left 15, then 5), and each run takes 10 from the
    // lowest colour that holds at least 10.
    for (std::int64_t left = addition; left > 0; left -= 10) {
      auto it =
          std::find_if(out.segments.begin(), out.segments.end(), [](std::int64_t v) { return v >= 10; });
      if (it == out.segments.end()) break;
      *it -= 10;
    }
    for (auto it = out.segments.rbegin(); it != out.segments.rend(); ++it) {
      if (*it > 0) {
        *it += addition;
        break;
      }
    }
  }
  return out;
}
