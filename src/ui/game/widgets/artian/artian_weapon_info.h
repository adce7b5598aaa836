// What the artian bars and the editor read of a base weapon: its type, rarity and the kinds of its
// three parts (the type's "_PartsType" in "artianweapontypedata").
//
// Never fails: a weapon the tables lack takes its type from its id (id >> 20 − 48), rarity 0; a
// type row or list the tables lack gives part kind 0.
#pragma once

#include <array>
#include <cstdint>

struct ArtianWeaponInfo {
  int weaponType = 0;
  int rarity = 0;
  std::array<std::int64_t, 3> partKinds{};
  bool found = false;  // the weapon row exists

  static ArtianWeaponInfo of(std::int64_t weaponId);
  // Types 11 and 12: the ammo-capacity bonus stands in for sharpness.
  bool bowgun() const { return weaponType == 11 || weaponType == 12; }
};
