// Small game tables for the build record tests: decorations of both kinds in sizes 1-3, armour
// pieces and weapons with known slots, served to the game-data cache in memory.
#pragma once

#include <cstdint>

#include "domain/gamedata/weapon_type.h"
#include "game_tables.h"

namespace build_tables {

constexpr std::int64_t kWeaponKindStored = -1638455296;
constexpr std::int64_t kArmourKindStored = 1842954880;

// Armour decorations of sizes 1-3 (and a second of size 1), weapon decorations of sizes 1-3.
constexpr std::int64_t kA1 = 33554433;
constexpr std::int64_t kA2 = 33554434;
constexpr std::int64_t kA3 = 33554435;
constexpr std::int64_t kW1 = 33554436;
constexpr std::int64_t kW2 = 33554437;
constexpr std::int64_t kW3 = 33554438;
constexpr std::int64_t kA1b = 33554439;
constexpr std::int64_t kUnknownDecoration = 33554999;

// Head [2, 1, 0], waist [3, 3, 1], a slotless body piece.
constexpr std::int64_t kHead = 41943041;
constexpr std::int64_t kWaist = 41943042;
constexpr std::int64_t kBody = 41943043;

// Weapons of type 0: [3, 2, 0] and [1, 0, 0].
inline const std::int64_t kWeapon320 = firstWeaponId(0) + 1;
inline const std::int64_t kWeapon100 = firstWeaponId(0) + 2;

inline void load(GameTables& data) {
  auto decor = [](std::int64_t id, std::int64_t size, std::int64_t kind) {
    return std::vector<TdValue>{I(id), I(size), I(kind)};
  };
  data.add(
      "accessorydata", {{"id", "INT"}, {"_SlotLevelAcc", "INT"}, {"_AccessoryType", "INT"}},
      {decor(kA1, 1, kArmourKindStored), decor(kA2, 2, kArmourKindStored), decor(kA3, 3, kArmourKindStored),
       decor(kW1, 1, kWeaponKindStored), decor(kW2, 2, kWeaponKindStored), decor(kW3, 3, kWeaponKindStored),
       decor(kA1b, 1, kArmourKindStored)});
  data.add("armordata", {{"id", "INT"}, {"_PartsType", "INT"}, {"_SlotLevel", "[]INT"}},
           {{I(kHead), I(0), L({2, 1, 0})}, {I(kWaist), I(3), L({3, 3, 1})}, {I(kBody), I(1), L({0, 0, 0})}});
  data.add(std::string(weaponTypeName(0)), {{"id", "INT"}, {"_SlotLevel", "[]INT"}},
           {{I(kWeapon320), L({3, 2, 0})}, {I(kWeapon100), L({1, 0, 0})}});
}

}  // namespace build_tables
