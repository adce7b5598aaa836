// The weapon filters over a weapon's numbers: raw attack and affinity against a threshold,
// defence bonus, element, last weapon of its upgrade line, sharpness colour at a handicraft level,
// and craft (artian) base weapons. Every weapon list carries them per weapon type.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "domain/filters/filter.h"

// [comparator index 0–4, threshold index 0–36]: raw "_Attack" against 50, 60 … 410.
// Reset [2, 5]: equal to 100.
class WeaponAttackFilter : public Filter {
 public:
  static std::span<const std::int64_t> thresholds();

  WeaponAttackFilter() : Filter({2, 5}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "atk"; }
};

// [comparator index 0–4, threshold index 0–16]: "_Critical" against −30, −25 … 50.
// Reset [2, 6]: equal to 0.
class WeaponAffinityFilter : public Filter {
 public:
  static std::span<const std::int64_t> thresholds();

  WeaponAffinityFilter() : Filter({2, 6}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "aff"; }
};

// [0]: weapons with a defence bonus ("_Defense" above 0); any other value: those with none (0).
class WeaponDefenceFilter : public Filter {
 public:
  WeaponDefenceFilter() : Filter({0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "wpdef"; }
};

// Chosen element codes (0 none, 1 fire … 9 blast): keeps a weapon, once, when its element or its
// second element is one of them. Reset [0].
class ElementFilter : public Filter {
 public:
  ElementFilter() : Filter({0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "element"; }
};

// [0]: final upgrades (in an upgrade tree, nothing upgrades from them); any other value: the rest,
// weapons without a tree row included. Reset [0].
class WeaponMaxUpgradedFilter : public Filter {
 public:
  WeaponMaxUpgradedFilter() : Filter({0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "wpmaxup"; }
};

// [handicraft level 0–5, mode 0 reaches / 1 does not reach, colour 0 green … 3 purple].
// Reset [0, 0, 0].
class WeaponSharpnessFilter : public Filter {
 public:
  // The colour lengths at handicraft `level` between the base and the full-handicraft bar: the
  // gauge's computation without extra points, so the filter and the gauge never disagree. May be
  // shorter than seven colours.
  static std::vector<std::int64_t> getSharpness(std::span<const std::int64_t> base,
                                                std::span<const std::int64_t> skilled, std::int64_t level);

  WeaponSharpnessFilter() : Filter({0, 0, 0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "sharpness"; }
};

// [0]: the craft (artian) base weapons; any other value: every other weapon. Reset [0].
class WeaponArtianFilter : public Filter {
 public:
  WeaponArtianFilter() : Filter({0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "artian_weapons"; }
};
