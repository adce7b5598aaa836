// The search's excluded weapons (`excludeWeapon` of the conditions): a tick appends the weapon, an
// untick removes its first occurrence; the header's select-all button takes every shown weapon.
#pragma once

#include "domain/wiki/lists/weapon_common_delegate.h"

class SimulatorExcludeWeaponChooseDelegate : public WeaponCommonDelegate {
 public:
  std::string title() const override;
  std::string filterKey() const override { return "sim_exclude_weapon_dialog_filter_cur_index"; }
  // Select-all first, then the weapon lists' buttons.
  std::vector<ListHeaderButton> headerButtons() const override;
  // The index of the id in the list, or −1.
  std::int64_t isChosen(std::int64_t id) const override;
  void choose(std::int64_t id, bool chosen, std::optional<std::int64_t> data = std::nullopt) override;

 protected:
  void afterWrite() override;
};
