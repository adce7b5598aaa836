// The monster list's filters: species, size class and content pack.
#pragma once

#include "domain/filters/filter.h"

// [species 0–15]: keeps monsters whose first "enemydata" row has that "_Species"; a monster
// without one is not kept. Reset [0].
class MonsterRaceFilter : public Filter {
 public:
  MonsterRaceFilter() : Filter({0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "race"; }
};

// [size class]: 0 large monsters, 1 small monsters, 2 endemic life, 3 fish, from the id. Reset [0].
class MonsterSizeFilter : public Filter {
 public:
  MonsterSizeFilter() : Filter({0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "size"; }
};

// Chosen content-pack flags (0 base game, 1 downloadable content): keeps rows whose "dlc" is one
// of them. Reset [0, 1].
class DlcFilter : public Filter {
 public:
  DlcFilter() : Filter({0, 1}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  // The plain text "DLC".
  std::string showName() const override { return "DLC"; }
  std::string_view filterKey() const override { return "dlc"; }
};
