// A weapon slot of a saved build.
#pragma once

#include <cstdint>
#include <vector>

#include "domain/gamedata/user_data_protocol.h"

class UserWeaponData : public UserDataProtocol {
 public:
  static constexpr std::size_t kArtianDigits = 11;

  // Weapon type index (0-13) of a template weapon.
  std::int64_t weaponType = 0;
  // The parts and bonus rolls of a craftable (artian) weapon.
  std::vector<std::int64_t> artianIds = std::vector<std::int64_t>(kArtianDigits, 0);

  UserWeaponData() = default;
  explicit UserWeaponData(std::int64_t part) : UserDataProtocol(part) {}

  // A weapon slot record of that weapon type, everything else at its default.
  static UserWeaponData templateOf(std::int64_t weaponType);

  // Puts the weapon `id` into the slot and re-seats the decorations; 0 empties the gear and its
  // decorations (slot sizes and type stay). The artian digits are cleared in every case, also
  // when the same weapon is chosen again.
  void changeGear(std::int64_t id);

 protected:
  std::array<std::int64_t, 3> gearSlotSizes() const override;
  std::int64_t slotKind(std::size_t) const override { return kWeaponKind; }
};
