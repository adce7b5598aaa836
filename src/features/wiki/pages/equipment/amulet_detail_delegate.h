// The detail page of a talisman of the game's data ("amuletdata"): the talisman icon in its rarity
// colour, its name, the basic group (rarity, sell price, skills), the crafting group when it has a
// recipe, and the talismans of the same kind.
//
// The crafting and related-talismans groups share one collapsed flag
// ("detail_amulet_group_craft"): they open and close together; the basic group's flag is
// "detail_amulets_group_basic".
#pragma once

#include "features/wiki/pages/detail/detail_delegate.h"

class AmuletDetailDelegate : public DetailDelegate {
 public:
  QWidget* buildIcon(const DataTDRow& row) override;
  QString title(const DataTDRow& row) override;
  QWidget* buildDetail(QWidget* context, const DataTDRow& row) override;
};
