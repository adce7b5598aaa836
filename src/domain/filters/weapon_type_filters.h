// Filters over what one weapon type alone has, read from the type's own values
// (`WeaponRow::special`): gunlance shelling type and level, switch-axe and charge-blade phials,
// insect-glaive kinsect level, and the coatings a bow can load. Each list carries them only for
// its own weapon type; a weapon whose list is shorter than the entry read is dropped (logged).
#pragma once

#include <array>
#include <cstdint>
#include <span>

#include "domain/filters/filter.h"

// Keeps weapons whose first own value is the code that the chosen index picks from a table.
class WeaponCodeFilter : public Filter {
 protected:
  WeaponCodeFilter() : Filter({0}) {}
  ListRows applyCodes(const ListRows& rows, std::span<const std::int64_t> codes) const;
};

// [choice 0–2] of the shelling-type codes normal, long, wide. Reset [0].
class WeaponGunlanceTypeFilter : public WeaponCodeFilter {
 public:
  static constexpr std::array<std::int64_t, 3> kShellTypes = {-324406336, 203273856, -1732758016};

  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "gunlancetype"; }
};

// [shelling level − 1, 0–7]. Reset [0].
class WeaponGunlanceLevelFilter : public Filter {
 public:
  WeaponGunlanceLevelFilter() : Filter({0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "gunlancelevel"; }
};

// [choice] of `phialTypes`: power, element, dragon, exhaust, paralysis, poison. Reset [0].
class WeaponSlashAxePhialFilter : public WeaponCodeFilter {
 public:
  static constexpr std::array<std::int64_t, 6> kPhialTypes = {0, 1, 2, 3, 4, 5};

  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "slashaxephial"; }
};

// [choice] of `phialTypes`: impact, element. Reset [0].
class WeaponChargeBladePhialFilter : public WeaponCodeFilter {
 public:
  static constexpr std::array<std::int64_t, 2> kPhialTypes = {0, 1};

  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "chargebladephial"; }
};

// [kinsect level as stored, 0–14, shown one higher]. Reset [0].
class WeaponInsectGlaiveLevelFilter : public Filter {
 public:
  WeaponInsectGlaiveLevelFilter() : Filter({0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "insectglaivelevel"; }
};

// Chosen coatings in display order (close-range, power, pierce, paralysis, poison, sleep, blast,
// exhaust): keeps a bow that can load every one of them; nothing chosen keeps every bow. A bow's
// "_isLoadingBin" lists poison before paralysis, so display 3 and 4 read data 4 and 3.
class WeaponBowAmmoTypeFilter : public Filter {
 public:
  static constexpr int kCoatings = 8;
  // The data index of a display index 0–7.
  static int dataIndex(int displayIndex);

  WeaponBowAmmoTypeFilter() = default;
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "bowammo"; }
};
