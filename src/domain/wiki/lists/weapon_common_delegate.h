// What every weapon list shares, the wiki weapon list and the weapon choosers: weapons live in
// fourteen tables, one per weapon type, so a weapon list shows one type at a time (its
// `subTypeName`), keeps one filter set per type, and offers a type switch and the weapon tree in
// its header.
//
// The filter sets share most of their objects, so a filter set while one type shows is still set
// after switching to another type that has it. Plain C++; interface thread only.
#pragma once

#include <optional>
#include <string>

#include "domain/filters/weapon_filter_sets.h"
#include "domain/wiki/lists/choose_delegate.h"

class WeaponCommonDelegate : public ChooseDelegate {
 public:
  // The filter set of each type index.
  WeaponFilterSets filtersByType;

  // Builds the fourteen filter sets.
  void initFilters() override;
  // The current type's set becomes `filters`.
  void updateFilters() override;
  // Searchable name, then each skill's searchable name and level, then the id.
  std::string processor(const EntryRow& row, const ListDelegate& filtering) const override;
  // "_Index" descending, then id ascending.
  void organize(ListRows& rows) const override;
  double cellWidth() const override { return 240; }
  // Spacer, weapon type, weapon tree, filter, star.
  std::vector<ListHeaderButton> headerButtons() const override;

  // The type index of `subTypeName`: longsword (0) when it is none or names no weapon type (the
  // list then finds no table and stays empty).
  int subType() const;

  // The weapon-type dialog closed with `index` (−1: nothing chosen, nothing changes): the type
  // becomes the list's sub type and the setting "wiki_list_weapon_type", its filter set becomes
  // current, and the page re-filters.
  void switchWeaponType(int index);
  // The weapon-tree dialog chose a weapon: the list jumps to it (when it is shown) and highlights
  // it. Returns the address to open afterwards; choosers open none.
  virtual std::optional<std::string> weaponTreeChosen(std::int64_t id);
};
