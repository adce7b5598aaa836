/*
 * Maps weapon types to and from their table names through one name array indexed by the type's
 * value. The enum-taking lookups index it directly; the int and name lookups check their input
 * first.
 */
#include "domain/gamedata/weapon_type.h"

#include "base/sdk/core/errors.h"

namespace {

// The order must follow the enum, since a type's value is its index here.
constexpr std::array<std::string_view, kWeaponTypeCount> kNames{
    "longsword", "tachi",    "shortsword", "twinsword", "hammer",      "whistle",     "lance",
    "gunlance",  "slashaxe", "chargeaxe",  "rod",       "lightbowgun", "heavybowgun", "bow"};

}  // namespace

std::string_view weaponTypeName(WeaponType type) {
  return kNames[static_cast<std::size_t>(type)];
}

std::string_view weaponTypeName(int index) {
  if (index < 0 || index >= kWeaponTypeCount) {
    throw RangeError("weapon type index out of range: " + std::to_string(index));
  }
  return kNames[static_cast<std::size_t>(index)];
}

std::string toString(WeaponType type) {
  return "WeaponType." + std::string(weaponTypeName(type));
}

std::optional<WeaponType> weaponTypeFromName(std::string_view name) {
  for (int i = 0; i < kWeaponTypeCount; ++i) {
    if (kNames[static_cast<std::size_t>(i)] == name) return static_cast<WeaponType>(i);
  }
  return std::nullopt;
}
