// The artian editor's base-weapon chooser: lists the craftable base weapons of the current type
// and makes the chosen one the editor's weapon, with the rolls that give nothing on it cleared.
// Any tap sets the weapon, an untick of the current one too; no card signal fires, as the page
// closes at once and the editor rebuilds on its own signal.
#pragma once

#include "domain/wiki/lists/weapon_common_delegate.h"

class ArtianWeaponChooseDelegate : public WeaponCommonDelegate {
 public:
  std::string title() const override;
  std::string filterKey() const override { return "artian_weapon_dialog_filter_cur_index"; }
  // The current type's artian base weapons.
  ListRows data() const override;
  // Spacer, weapon type, filter, star: no weapon tree.
  std::vector<ListHeaderButton> headerButtons() const override;
  // 0 for the editor's weapon, else −1.
  std::int64_t isChosen(std::int64_t id) const override;
  void choose(std::int64_t id, bool chosen, std::optional<std::int64_t> data = std::nullopt) override;

 protected:
  void afterWrite() override;
};
