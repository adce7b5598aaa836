// What the artian weapon editor keeps for the whole process: the base weapon being configured,
// its eleven artian digits and the signal the editor rebuilds on. Every part of the editor and the
// base-weapon chooser share these; the chooser changes the weapon, cleans the digits for it and
// fires the signal, and the editor shows the result when it rebuilds.
//
// Plain C++ (the bonus amounts come from the "artianbonusdata" table); interface thread only.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "base/buildsim/records/artian_digits.h"
#include "base/flow/flow_state.h"

class PageEditArtianWeaponState {
 public:
  // The base weapon being configured; −1 before the editor first opens.
  static inline std::int64_t weaponId = -1;
  // The digits being edited (see artian_digits.h).
  static inline std::vector<std::int64_t> artianIds = std::vector<std::int64_t>(kArtianDigitCount, 0);
  // Fired after every change of the two fields above.
  static inline FlowVoid fresher;

  // The weapon column bonus `bonusId` changes on weapons of `weaponType` and by how much (the
  // artian operations' getBonusValue).
  static std::pair<std::string, std::int64_t> getBonusValue(std::int64_t bonusId, int weaponType);
  // After a base-weapon change: the rolls whose bonus gives nothing on `weaponId` become 0.
  static void cleanArtianIds(std::vector<std::int64_t>& digits, std::int64_t weaponId);
};
