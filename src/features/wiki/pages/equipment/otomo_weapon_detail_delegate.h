// The detail page of a companion weapon ("otomoweapondata"): its icon by attack type in its
// rarity colour, its name, the basic group (name, description, rarity, melee and ranged attack,
// attack type, element, affinity, defence bonus) and the crafting group when it has a recipe.
//
// The crafting group's collapsed flag ("detail_otomo_weapon_group_craft") is shared with the
// companion armour pages.
#pragma once

#include "features/wiki/pages/detail/detail_delegate.h"

class OtomoWeaponDetailDelegate : public DetailDelegate {
 public:
  QWidget* buildIcon(const DataTDRow& row) override;
  QString title(const DataTDRow& row) override;
  QWidget* buildDetail(QWidget* context, const DataTDRow& row) override;

  // The rows of the basic group that read the weapon's own numbers, in page order: attack, attack
  // type, element, affinity and defence bonus.
  static std::vector<QWidget*> weaponRows(const DataTDRow& row);
};
