// An armour slot of a saved build.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

#include "gamedata/user_data_protocol.h"

class UserArmorData : public UserDataProtocol {
 public:
  // [skill id, level] pairs of a custom armour piece.
  std::vector<std::pair<std::int64_t, std::int64_t>> skills;
  std::int64_t customArmorId = 0;

  UserArmorData() = default;
  explicit UserArmorData(std::int64_t part) : UserDataProtocol(part) {}
};
