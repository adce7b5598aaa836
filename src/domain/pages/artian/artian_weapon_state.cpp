/*
 * Static wrappers that forward to the artian operations. The leading "::" picks the free
 * functions, since the unqualified names would find these members and recurse.
 */
#include "domain/pages/artian/artian_weapon_state.h"

#include "domain/buildsim/summaries/artian_weapon_ops.h"

std::pair<std::string, std::int64_t> PageEditArtianWeaponState::getBonusValue(std::int64_t bonusId,
                                                                              int weaponType) {
  return ::getBonusValue(bonusId, weaponType);
}

void PageEditArtianWeaponState::cleanArtianIds(std::vector<std::int64_t>& digits, std::int64_t weaponId) {
  ::cleanArtianIds(digits, weaponId,
                   [](std::int64_t bonusId, int type) { return ::getBonusValue(bonusId, type).second; });
}
