// The detail page of a decoration ("accessorydata"): its jewel icon (the picture of its slot size,
// tinted with its colour), its name, and one group: rarity, kind, sell price and its skills with
// the level in the name ("技能名 Lv.3").
#pragma once

#include "features/wiki/pages/detail/detail_delegate.h"

class DecorDetailDelegate : public DetailDelegate {
 public:
  QWidget* buildIcon(const DataTDRow& row) override;
  QString title(const DataTDRow& row) override;
  QWidget* buildDetail(QWidget* context, const DataTDRow& row) override;
};
