// The decoration list's filters: slot level and decoration kind (weapon or armour slots).
#pragma once

#include "domain/filters/filter.h"

// [choice 0–2]: keeps decorations whose slot level is choice + 1. Reset [0].
class DecorSlotFilter : public Filter {
 public:
  DecorSlotFilter() : Filter({0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "decorslot"; }
};

// [0 weapon decorations, 1 armour decorations]; an empty selection keeps every row. Reset [0].
class DecorTypeFilter : public Filter {
 public:
  DecorTypeFilter() : Filter({0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "decor_type"; }
};
