// The operations on craftable (artian) weapons that the saved-build summary needs. The user
// collections layer installs the real ones; until it does, no weapon is an artian weapon and the
// weapon's own row is used.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "sdk/formats/data_td_row.h"

struct ArtianWeaponOps {
  // True for the base weapons of the craftable weapons.
  std::function<bool(std::int64_t weaponId)> isArtianWeapon;
  // A copy of the weapon's row with the values of its artian parts and bonus rolls merged in.
  std::function<std::shared_ptr<const DataTDRow>(const std::vector<std::int64_t>& artianIds,
                                                 const DataTDRow& row)>
      combineArtianDatarow;

  // Replaces the installed operations; an unset member falls back to the plain weapon.
  static void install(ArtianWeaponOps ops);
};

bool isArtianWeapon(std::int64_t weaponId);
std::shared_ptr<const DataTDRow> combineArtianDatarow(const std::vector<std::int64_t>& artianIds,
                                                      const DataTDRow& row);
