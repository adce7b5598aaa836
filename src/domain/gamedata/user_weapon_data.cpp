/*
 * Changes the gear of a build's weapon slot: the artian digits are always cleared, then the gems
 * are emptied for id 0 or re-seated against the "weapons" row's slot sizes.
 */
#include "domain/gamedata/user_weapon_data.h"

UserWeaponData UserWeaponData::templateOf(std::int64_t weaponType) {
  UserWeaponData weapon;
  weapon.weaponType = weaponType;
  return weapon;
}

void UserWeaponData::changeGear(std::int64_t id) {
  artianIds.assign(kArtianDigits, 0);
  if (id == 0) {
    gearId = 0;
    gems.assign(3, 0);
    return;
  }
  gearId = id;
  reassembleGems();
}

std::array<std::int64_t, 3> UserWeaponData::gearSlotSizes() const {
  return rowSlotSizes("weapons");
}
