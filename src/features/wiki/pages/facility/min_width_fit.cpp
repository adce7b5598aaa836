/*
 * Lays a child out at max(given width, minWidth, child's minimum hint width) and has a FitBox
 * scale it down into the actual width. layoutWidth picks the child's width, and childHeight reads
 * its height at that width. scaleAt is the ratio of the real width to the layout width, capped at
 * 1. heightForWidth multiplies the two, and resizeEvent fixes the child's size before
 * repositioning the box.
 */
#include "features/wiki/pages/facility/min_width_fit.h"

#include <QtGui/QResizeEvent>

#include <algorithm>
#include <cmath>

#include "ui/kit/fit_box.h"

MinWidthFit::MinWidthFit(QWidget* child, int minWidth, QWidget* parent)
    : QWidget(parent), child_(child), minWidth_(minWidth) {
  setAttribute(Qt::WA_TranslucentBackground);
  box_ = new FitBox(child_, FitBox::Mode::scaleDown, Qt::AlignLeft | Qt::AlignTop, this);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

// The child is never laid out narrower than its own minimum hint, even when that is wider than
// `minWidth_`.
int MinWidthFit::layoutWidth(int width) const {
  return std::max({width, minWidth_, child_->minimumSizeHint().width()});
}

int MinWidthFit::childHeight(int layoutWidth) const {
  if (child_->hasHeightForWidth()) return child_->heightForWidth(layoutWidth);
  return child_->sizeHint().height();
}

// The real width over the layout width, capped at 1 and with negative widths read as 0. For
// example, width 200 with minWidth 400 gives 0.5, and width 600 gives 1.
qreal MinWidthFit::scaleAt(int width) const {
  return std::min<qreal>(1, static_cast<qreal>(std::max(width, 0)) / layoutWidth(width));
}

QSize MinWidthFit::sizeHint() const {
  const int w = std::max(minWidth_, child_->sizeHint().width());
  return {w, childHeight(w)};
}

// Example: a child 300 high when laid out 400 wide, in a view 200 wide, gives ceil(300 × 0.5) =
// 150. Rounding up keeps the last pixel row.
int MinWidthFit::heightForWidth(int width) const {
  return static_cast<int>(std::ceil(childHeight(layoutWidth(width)) * scaleAt(width)));
}

// The child is fixed at its layout size so the FitBox scales a stable, unwrapped layout. The box
// then fills this view and shrinks the child to fit.
void MinWidthFit::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  const int lw = layoutWidth(width());
  child_->setFixedSize(lw, childHeight(lw));
  box_->setGeometry(rect());
}

#include "moc_min_width_fit.cpp"
