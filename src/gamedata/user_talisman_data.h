// The talisman slot of a saved build.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "gamedata/user_data_protocol.h"

class UserTalismanData : public UserDataProtocol {
 public:
  static constexpr std::int64_t kRarityNotSet = 15;

  // Per slot position: 1 a weapon-type slot, 0 an armour-type slot.
  std::vector<std::int64_t> slotType{0, 0, 0};
  // Up to three [skill id, level] pairs.
  std::vector<std::pair<std::int64_t, std::int64_t>> skills;
  // 0-14 for a talisman that has one.
  std::int64_t rarity = kRarityNotSet;

  UserTalismanData() : UserDataProtocol(7) {}

  // A talisman with no id still counts when its rarity was set.
  bool isEmpty() const override { return gearId == 0 && rarity == kRarityNotSet; }
};
