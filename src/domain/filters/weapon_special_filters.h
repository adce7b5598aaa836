// Two weapon filters that read the packed "weapon_special" column: bowgun ammunition and horn
// melodies. They are built with the weapon filters but no list carries them yet; a weapon without
// the column, or with a list too short for an entry a test reads, fails that test.
#pragma once

#include <cstdint>

#include "domain/filters/filter.h"

// [four trait flags 0/1, then chosen ammunition types 0–42]: keeps a weapon when every chosen type
// passes: it is loadable (bit type + 1 of entry 4 below 25, else bit type + 1 − 25 of entry 5; bits
// past 63 count as unset), with flag 3 the weapon is a light bowgun listing it among its special
// ammunition (entries 92–95, stored as type + 1), and its trait code (entry 49 + type) includes
// every set flag among 0–2. Nothing chosen keeps every weapon. Reset [0, 0, 0, 0].
class BowgunAmmoTypeFilter : public Filter {
 public:
  static constexpr std::size_t kFlags = 4;

  BowgunAmmoTypeFilter() : Filter({0, 0, 0, 0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "bgammo"; }
  // The trait set of a trait code as bits 0–2 (codes outside 0–7 have none).
  static unsigned traitBits(std::int64_t code);
};

// [index of a "hornskills" row]: keeps a weapon when that melody's id − 1 is entry 1, 2 or 3 of its
// "weapon_special". Reset [0].
class WeaponHornSkillFilter : public Filter {
 public:
  WeaponHornSkillFilter() : Filter({0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "hornskill"; }
};
