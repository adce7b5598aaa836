// The build editor's weapon chooser: puts a weapon into the main (5) or second (6) weapon slot of
// the build being edited, or empties the slot on an untick; the page closes after either.
#pragma once

#include "domain/wiki/choose/editing_build_ref.h"
#include "domain/wiki/lists/weapon_common_delegate.h"

class BuildWeaponChooseDelegate : public WeaponCommonDelegate {
 public:
  // The build being edited when the chooser opened.
  EditingBuildRef build;
  // The gear slot, from the address's "part": 5 or 6; any other number lists nothing.
  std::int64_t part = 0;

  std::string title() const override;
  std::string filterKey() const override { return "build_choose_weapon_dialog_filter_cur_index"; }
  // "part", the build being edited; the cards subscribe anew.
  void parseDelegateParams(const ListQuery& query) override;
  // The current type's weapons; none for a part that is no weapon slot.
  ListRows data() const override;
  // The id itself when the slot holds it, else −1 (also without a build).
  std::int64_t isChosen(std::int64_t id) const override;
  // Empties the slot, then on a tick puts the weapon in (its artian digits cleared, decorations
  // re-seated into the new weapon's slots). Nothing without a build or a weapon slot.
  void choose(std::int64_t id, bool chosen, std::optional<std::int64_t> data = std::nullopt) override;

 protected:
  void afterWrite() override;

 private:
  bool weaponSlot() const { return part == 5 || part == 6; }
};
