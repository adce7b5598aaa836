// The detail page of a piece of companion armour ("otomoarmordata"): its icon by armour part in
// its rarity colour, its name, the basic group (name, description, rarity, defence and
// resistances) and the crafting group when it has a recipe.
//
// The crafting group's collapsed flag is the companion weapon pages' one
// ("detail_otomo_weapon_group_craft"), so both open and close together.
#pragma once

#include "features/wiki/pages/detail/detail_delegate.h"

class OtomoArmorDetailDelegate : public DetailDelegate {
 public:
  QWidget* buildIcon(const DataTDRow& row) override;
  QString title(const DataTDRow& row) override;
  QWidget* buildDetail(QWidget* context, const DataTDRow& row) override;
};
