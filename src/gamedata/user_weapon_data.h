// A weapon slot of a saved build.
#pragma once

#include <cstdint>
#include <vector>

#include "gamedata/user_data_protocol.h"

class UserWeaponData : public UserDataProtocol {
 public:
  static constexpr std::size_t kArtianDigits = 11;

  // Weapon type index (0-13) of a template weapon.
  std::int64_t weaponType = 0;
  // The parts and bonus rolls of a craftable (artian) weapon.
  std::vector<std::int64_t> artianIds = std::vector<std::int64_t>(kArtianDigits, 0);

  UserWeaponData() = default;
  explicit UserWeaponData(std::int64_t part) : UserDataProtocol(part) {}
};
