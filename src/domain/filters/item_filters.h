// The item list's filters: item type and mixing product.
#pragma once

#include <vector>

#include "domain/filters/filter.h"

// [index into `types`]: keeps items whose "_TextType" − 1 is that type. Reset [0].
class ItemTypeFilter : public Filter {
 public:
  // The item type numbers 0–12; the wiki root's item-type shortcuts list them too.
  static const std::vector<std::int64_t>& types();

  ItemTypeFilter() : Filter({0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "itemtype"; }
};

// [mode]: 0 items that a recipe of their own produces, 1 items without any recipe, any other value
// no item. An item that recipes only use as an ingredient passes neither. Reset [0].
class ItemMixFilter : public Filter {
 public:
  ItemMixFilter() : Filter({0}) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase* delegate) const override;
  std::string showName() const override;
  std::string_view filterKey() const override { return "itemmix"; }
};
