#include "ui/kit/swipe_pager.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QWheelEvent>
#include <QtWidgets/QApplication>
#include <QtWidgets/QWidget>

#include <cmath>

namespace {

// A drag shorter than this is still a tap.
constexpr qreal kSwipeSlop = 8;
// A pause longer than this between wheel events starts a new touch-pad stroke (for platforms that
// report no scroll phases).
constexpr qint64 kSwipeStrokePauseMs = 250;
// Wheel units (eighths of a degree) to pixels, when the platform reports no pixel distance.
constexpr qreal kSwipePixelsPerWheelUnit = 0.25;

}  // namespace

SwipePager::SwipePager(QWidget* pages, std::function<int()> count, std::function<int()> current,
                       std::function<void(int)> show)
    : QObject(pages),
      pages_(pages),
      count_(std::move(count)),
      current_(std::move(current)),
      show_(std::move(show)) {
  // Presses go to the view under the pointer, deep inside a page: only the application sees them
  // all first.
  qApp->installEventFilter(this);
}

bool SwipePager::onPages(QObject* watched) const {
  auto* widget = qobject_cast<QWidget*>(watched);
  return pages_ && pages_->isVisible() && widget && (widget == pages_ || pages_->isAncestorOf(widget));
}

bool SwipePager::turn(int step) {
  const int next = current_() + step;
  if (next < 0 || next >= count_()) return false;
  show_(next);
  return true;
}

bool SwipePager::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseMove && type != QEvent::MouseButtonRelease &&
      type != QEvent::Wheel) {
    return false;
  }
  if (!onPages(watched)) return false;

  if (type == QEvent::Wheel) {
    auto* wheel = static_cast<QWheelEvent*>(event);
    const QPointF delta = !wheel->pixelDelta().isNull()
                              ? QPointF(wheel->pixelDelta())
                              : QPointF(wheel->angleDelta()) * kSwipePixelsPerWheelUnit;
    const bool newStroke = wheel->phase() == Qt::ScrollBegin || !lastWheel_.isValid() ||
                           lastWheel_.elapsed() > kSwipeStrokePauseMs;
    lastWheel_.start();
    if (newStroke) {
      wheelDistance_ = 0;
      wheelTurned_ = false;
    }
    if (std::abs(delta.x()) <= std::abs(delta.y())) return false;
    // Touch pads report content movement: a stroke to the left brings the next page.
    wheelDistance_ += delta.x();
    if (!wheelTurned_ && std::abs(wheelDistance_) >= kSwipeDistance) {
      wheelTurned_ = true;
      turn(wheelDistance_ < 0 ? 1 : -1);
    }
    if (wheel->phase() == Qt::ScrollEnd) {
      wheelDistance_ = 0;
      wheelTurned_ = false;
    }
    return true;
  }

  auto* mouse = static_cast<QMouseEvent*>(event);
  const QPointF at = mouse->globalPosition();
  if (type == QEvent::MouseButtonPress) {
    tracking_ = mouse->button() == Qt::LeftButton;
    swiping_ = false;
    pressed_ = at;
    return false;
  }
  if (!tracking_) return false;
  const QPointF moved = at - pressed_;
  if (type == QEvent::MouseMove) {
    if (!(mouse->buttons() & Qt::LeftButton)) {
      tracking_ = false;
      return false;
    }
    if (!swiping_ && std::abs(moved.x()) > kSwipeSlop && std::abs(moved.x()) > std::abs(moved.y()))
      swiping_ = true;
    return swiping_;
  }
  // Release.
  if (mouse->button() != Qt::LeftButton) return false;
  tracking_ = false;
  if (!swiping_) return false;
  swiping_ = false;
  if (std::abs(moved.x()) >= kSwipeDistance) turn(moved.x() < 0 ? 1 : -1);
  return true;
}

#include "moc_swipe_pager.cpp"
