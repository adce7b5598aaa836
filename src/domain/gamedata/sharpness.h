// A melee weapon's sharpness bar at a given handicraft level, plus extra sharpness points.
//
// A bar is a list of colour lengths in sharpness points, red first (red, orange, yellow, green,
// blue, white, purple). The weapon tables give two bars: the base one and the one with handicraft
// at its full level; every handicraft level is worth 10 points of the difference. The gauge view,
// the weapon attribute chip, the detail page's sharpness table and the sharpness filter all read
// the bar through this one function, so they never disagree.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

struct SharpnessResult {
  // Colour lengths, red first; may hold fewer than seven colours when the top ones were cut.
  std::vector<std::int64_t> segments;
  // The handicraft level that counts: at most `skill`, and only as many levels as the two bars
  // differ by whole tens; 0 when handicraft changes nothing.
  std::int64_t level = 0;
  friend bool operator==(const SharpnessResult&, const SharpnessResult&) = default;
};

// The bar at handicraft level `skill`:
//  - gap = sum(max) − sum(base); when gap < 1 or skill < 1 the bar is `base` and the level 0;
//  - otherwise the level is min(skill, gap / 10) and the bar is `max` with the points of the
//    levels not reached (gap − 10 × skill, when positive) taken off its top, dropping whole top
//    colours shorter than what is left to take;
//  - a positive `addition` then takes 10 points from the lowest colour holding at least 10, once
//    per started 10 points of it (stopping early when no colour holds 10), and adds the whole
//    addition to the highest colour above 0.
SharpnessResult calcSharpness(std::span<const std::int64_t> base, std::span<const std::int64_t> max,
                              std::int64_t skill, std::int64_t addition = 0);
