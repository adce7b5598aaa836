// The codes of the extra-skill search, shared by its pages and the result filter.
//
// A skill entry is skill id × 100 + level (level 1 or more); a spare-slot entry is −100 × k +
// count, k 1–4 the armour-type slot sizes 1–4 and k 5–8 the weapon-type ones, count 1 or more.
// key = floor(code ÷ 100) and level = the non-negative remainder, so key × 100 + level gives the
// code back. C++ division truncates towards zero, which reads −97 as key 0 and level −97: every
// code is decoded through these floor functions (−97 is key −1, count 3).
#pragma once

#include <cstdint>

namespace extra_skill {

constexpr std::int64_t keyOf(std::int64_t code) {
  const std::int64_t key = code / 100;
  return code % 100 < 0 ? key - 1 : key;
}

constexpr std::int64_t levelOf(std::int64_t code) {
  const std::int64_t level = code % 100;
  return level < 0 ? level + 100 : level;
}

constexpr std::int64_t codeOf(std::int64_t key, std::int64_t level) {
  return key * 100 + level;
}

// A spare-slot entry (its key is −k).
constexpr bool isSlot(std::int64_t code) {
  return keyOf(code) < 0;
}

// k of a spare-slot entry: 1–4 armour-type sizes, 5–8 weapon-type sizes.
constexpr std::int64_t slotKind(std::int64_t code) {
  return -keyOf(code);
}

}  // namespace extra_skill
