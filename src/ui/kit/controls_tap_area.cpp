/*
 * Wraps one child in a margin-free layout and runs the tap callback either on a left press
 * followed by a left release inside the box, or on key activation. The pressed flag links a press
 * to its release; hiding clears it, so a release after the area was hidden makes no tap.
 */
#include "ui/kit/controls_tap_area.h"

#include <QtGui/QMouseEvent>
#include <QtWidgets/QVBoxLayout>

#include "ui/kit/key_activation.h"
#include "ui/kit/kit_helpers.h"

TapArea::TapArea(QWidget* child, std::function<void()> onTap, QWidget* parent)
    : QWidget(parent), onTap_(std::move(onTap)) {
  auto* layout = new QVBoxLayout(this);
  kit_detail::flush(layout);
  setChild(child);
  KeyActivation::enable(this, [this] {
    auto onTap = onTap_;  // the tap may delete this area
    if (onTap) onTap();
  });
}

void TapArea::setChild(QWidget* child) {
  // Passing the current child again does nothing, so it is not deleted.
  if (child_ == child) return;
  if (child_) {
    child_->hide();
    child_->deleteLater();
  }
  child_ = child;
  if (child_) layout()->addWidget(child_);
}

void TapArea::mousePressEvent(QMouseEvent* event) {
  // Accepted even when no tap follows, so the press does not reach the parent.
  event->accept();
  if (event->button() == Qt::LeftButton) pressed_ = true;
}

void TapArea::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  // A release with no left press seen before, for example after hiding, is ignored.
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  // Releasing outside the box cancels the tap.
  if (rect().contains(event->position().toPoint()) && onTap_) {
    auto onTap = onTap_;  // the tap may delete this area
    onTap();
  }
}

void TapArea::hideEvent(QHideEvent* event) {
  QWidget::hideEvent(event);
  pressed_ = false;
}

#include "moc_controls_tap_area.cpp"
