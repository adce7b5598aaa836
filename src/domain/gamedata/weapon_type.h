// The fourteen weapon types. A type's index is the weapon type index used everywhere in the
// program, and its name is the name of the type's weapon table.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

enum class WeaponType : int {
  longsword,
  tachi,
  shortsword,
  twinsword,
  hammer,
  whistle,
  lance,
  gunlance,
  slashaxe,
  chargeaxe,
  rod,
  lightbowgun,
  heavybowgun,
  bow,
};

inline constexpr int kWeaponTypeCount = 14;

inline constexpr std::array<WeaponType, kWeaponTypeCount> kWeaponTypes{
    WeaponType::longsword,   WeaponType::tachi,     WeaponType::shortsword, WeaponType::twinsword,
    WeaponType::hammer,      WeaponType::whistle,   WeaponType::lance,      WeaponType::gunlance,
    WeaponType::slashaxe,    WeaponType::chargeaxe, WeaponType::rod,        WeaponType::lightbowgun,
    WeaponType::heavybowgun, WeaponType::bow};

inline constexpr int weaponTypeIndex(WeaponType type) {
  return static_cast<int>(type);
}

// The type's name, which is also its weapon table's name ("longsword" … "bow").
std::string_view weaponTypeName(WeaponType type);
// The name of the type with that index; RangeError outside 0–13.
std::string_view weaponTypeName(int index);
// "WeaponType." followed by the name.
std::string toString(WeaponType type);
// The type whose table has that name; none for any other name.
std::optional<WeaponType> weaponTypeFromName(std::string_view name);

// A weapon id carries its type: (id >> 20) − 48, an arithmetic shift. The result is a type
// index only when it lies in 0–13; callers check.
inline constexpr int weaponTypeIndexOfId(std::int64_t id) {
  return static_cast<int>((id >> 20) - 48);
}
// The first id of a type's id range: (48 + index) × 2^20.
inline constexpr std::int64_t firstWeaponId(int typeIndex) {
  return std::int64_t{48 + typeIndex} << 20;
}
