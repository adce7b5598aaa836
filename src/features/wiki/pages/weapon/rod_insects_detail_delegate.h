// The detail page of a kinsect ("rodinsectdata"): its basic group at the level chosen on the page's
// slider, the kinsects it derives from and to, and its crafting.
//
// The level (0–9, shown 1–10) is `levelFlow`, kept by the delegate for as long as the cache: the
// level chosen on one kinsect page carries to the next. The basic group sits in a region that
// follows `levelFlow`, so moving the slider rebuilds only that group.
#pragma once

#include "base/flow/flow_state.h"
#include "features/wiki/pages/detail/detail_delegate.h"

class RodInsectsDetailDelegate : public DetailDelegate {
 public:
  QWidget* buildIcon(const DataTDRow& row) override;
  QString title(const DataTDRow& row) override;
  QWidget* buildDetail(QWidget* context, const DataTDRow& row) override;

  // What a slider move to `position` (0–10) does: ⌊9i/10⌋ becomes the level, and the basic group
  // rebuilds.
  void setSliderPosition(int position);

  FlowInt levelFlow{0};

 private:
  QWidget* buildBasic(const DataTDRow& row);
  QWidget* buildLevelSlider();
};
