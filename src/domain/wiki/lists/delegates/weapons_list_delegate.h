// The wiki weapon list: one weapon type at a time, titled by the type, with the type switch and
// the weapon tree in its header. A plain list: it shares the weapon choosers' base but has no
// choose mode, and a weapon picked in the tree also opens its page.
#pragma once

#include "domain/wiki/lists/weapon_common_delegate.h"

class WeaponsListDelegate : public WeaponCommonDelegate {
 public:
  // The current type's name.
  std::string title() const override;
  std::string filterKey() const override { return "weapon_dialog_filter_cur_index"; }
  int delegateType() const override { return 0; }
  std::int64_t isChosen(std::int64_t id) const override { return -1; }
  // Jumps to the weapon, then opens its detail page.
  std::optional<std::string> weaponTreeChosen(std::int64_t id) override;
};
