/*
 * Shows a child fixed at its nominal size inside a top-left FitBox, which does the painting and
 * maps input. It tells layouts a height proportional to the width it is given, and each resize
 * stretches the box over this whole widget.
 */
#include "ui/kit/fit_to_width.h"

#include <QtGui/QResizeEvent>

#include <algorithm>
#include <cmath>

#include "ui/kit/fit_box.h"

FitToWidth::FitToWidth(QWidget* child, QSize nominal, bool upscale, QWidget* parent)
    : QWidget(parent), child_(child), nominal_(nominal), upscale_(upscale) {
  setAttribute(Qt::WA_TranslucentBackground);
  child_->setFixedSize(nominal_);
  box_ = new FitBox(child_, upscale ? FitBox::Mode::contain : FitBox::Mode::scaleDown,
                    Qt::AlignLeft | Qt::AlignTop, this);
  QSizePolicy policy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  policy.setHeightForWidth(true);
  setSizePolicy(policy);
}

qreal FitToWidth::scaleAt(int width) const {
  if (nominal_.width() <= 0) return 1;
  const qreal scale = static_cast<qreal>(width) / nominal_.width();
  return upscale_ ? scale : std::min<qreal>(1, scale);
}

int FitToWidth::heightForWidth(int width) const {
  // Rounds up so nothing is cut: a nominal 400×300 at width 200 gives scale 0.5 and height 150.
  return static_cast<int>(std::ceil(nominal_.height() * scaleAt(width)));
}

void FitToWidth::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  box_->setGeometry(rect());
}

#include "moc_fit_to_width.cpp"
