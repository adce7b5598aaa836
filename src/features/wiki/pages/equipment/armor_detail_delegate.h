// The detail page of an armour piece ("armordata"): its part icon in its rarity colour, its name
// (with the second-language name), the basic group (description, rarity, linked series, slots,
// defence and resistances, skills) and, when it has a recipe, the crafting group.
//
// A piece without a series row has no rarity in the data: its icon takes rarity 0's colour and
// the rarity and series rows are left out (one log line per piece). The basic group's collapsed
// flag ("detail_armors_group_basic") is shared with the armour-series pages.
#pragma once

#include "features/wiki/pages/detail/detail_delegate.h"

class ArmorDetailDelegate : public DetailDelegate {
 public:
  QWidget* buildIcon(const DataTDRow& row) override;
  QString title(const DataTDRow& row) override;
  QWidget* buildDetail(QWidget* context, const DataTDRow& row) override;
};
