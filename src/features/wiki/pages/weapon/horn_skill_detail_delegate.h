// The detail page of a hunting-horn melody effect ("hornskills"): the three-note icon, the melody's
// name as the title, then a heading, the melody text and a separator (no collapsible groups).
#pragma once

#include "features/wiki/pages/detail/detail_delegate.h"

class HornSkillDetailDelegate : public DetailDelegate {
 public:
  QWidget* buildIcon(const DataTDRow& row) override;
  QString title(const DataTDRow& row) override;
  QWidget* buildDetail(QWidget* context, const DataTDRow& row) override;
};
