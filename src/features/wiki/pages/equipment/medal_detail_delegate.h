// The detail page of a medal ("medaldata"): its picture, its name (with the second-language name)
// and one group with its name and description. The group's collapsed flag is the medal pages'
// own ("detail_medal_group_basic").
#pragma once

#include "features/wiki/pages/detail/detail_delegate.h"

class MedalDetailDelegate : public DetailDelegate {
 public:
  QWidget* buildIcon(const DataTDRow& row) override;
  QString title(const DataTDRow& row) override;
  QWidget* buildDetail(QWidget* context, const DataTDRow& row) override;
};
