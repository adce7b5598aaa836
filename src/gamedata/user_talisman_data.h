// The talisman slot of a saved build, as far as the user data reads it: the build record extends
// this same record with the rest of the slot.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

struct UserTalismanData {
  // Three slot sizes (0 none, 1 to 4).
  std::vector<std::int64_t> slots{0, 0, 0};
  // Three entries; 1 marks a weapon-type slot.
  std::vector<std::int64_t> slotType{0, 0, 0};
  // Up to three [skill id, level] pairs.
  std::vector<std::pair<std::int64_t, std::int64_t>> skills;
  std::int64_t rarity = 0;
};
