#include "ui/kit/bidirectional_scroll_view.h"

#include <QApplication>
#include <QMouseEvent>
#include <QWheelEvent>

#include "ui/kit/bidirectional_scroll_view_controller.h"
#include "ui/kit/qt_vec2.h"

using kit::kFrameIntervalMs;
using kit::toVec;
using kit::Vec2;

BidirectionalScrollView::BidirectionalScrollView(QWidget* child,
                                                 BidirectionalScrollViewController* controller,
                                                 QWidget* parent)
    : QWidget(parent), child_(child) {
  clock_.start();
  if (controller) {
    controller->state_ = this;
    if (auto onScroll = controller->onScroll) {
      model_.onScroll = [onScroll](Vec2 o) { onScroll(QPointF(o.x, o.y)); };
    }
  }
  if (child_) child_->setParent(this);
  flingTimer_.setInterval(kFrameIntervalMs);
  flingTimer_.setTimerType(Qt::PreciseTimer);
  connect(&flingTimer_, &QTimer::timeout, this, &BidirectionalScrollView::flingTick);
}

BidirectionalScrollView::~BidirectionalScrollView() {
  if (filtering_) qApp->removeEventFilter(this);
}

QSize BidirectionalScrollView::sizeHint() const {
  if (model_.isMeasured()) return {int(model_.contentSize().x), int(model_.contentSize().y)};
  return child_ ? child_->sizeHint() : QSize();
}

void BidirectionalScrollView::measure() {
  if (model_.isMeasured() || !child_) return;
  QSize s = child_->minimumSize() == child_->maximumSize() ? child_->minimumSize() : child_->sizeHint();
  if (!s.isValid()) s = child_->size();
  model_.setContentSize({double(s.width()), double(s.height())});
  place();
}

void BidirectionalScrollView::place() {
  if (!child_) return;
  const Vec2 p = model_.position();
  const QPoint topLeft(static_cast<int>(std::lround(p.x)), static_cast<int>(std::lround(p.y)));
  if (model_.isMeasured()) {
    const Vec2 c = model_.contentSize();
    child_->setGeometry(QRect(topLeft, QSize(int(c.x), int(c.y))));
  } else {
    child_->move(topLeft);
  }
}

void BidirectionalScrollView::jumpTo(QPointF offset) {
  model_.jumpTo(toVec(offset));
  place();
}

void BidirectionalScrollView::resizeEvent(QResizeEvent* event) {
  model_.setViewportSize({double(width()), double(height())});
  QWidget::resizeEvent(event);
}

void BidirectionalScrollView::showEvent(QShowEvent* event) {
  QWidget::showEvent(event);
  measure();
  // Presses on the content must be seen before the content takes them (see eventFilter).
  if (!filtering_) {
    qApp->installEventFilter(this);
    filtering_ = true;
  }
}

void BidirectionalScrollView::hideEvent(QHideEvent* event) {
  stopFling();
  pressed_ = false;
  dragging_ = false;
  if (filtering_) {
    qApp->removeEventFilter(this);
    filtering_ = false;
  }
  QWidget::hideEvent(event);
}

// ---- pointer -----------------------------------------------------------------------------------

void BidirectionalScrollView::press(QPointF local) {
  measure();
  stopFling();
  pressed_ = true;
  dragging_ = false;
  pressPos_ = local;
  tracker_.reset();
  tracker_.add(now(), toVec(local));
  model_.panDown(toVec(local));
}

bool BidirectionalScrollView::move(QPointF local) {
  if (!pressed_) return false;
  tracker_.add(now(), toVec(local));
  if (!dragging_) {
    if ((local - pressPos_).manhattanLength() < QApplication::startDragDistance()) return false;
    dragging_ = true;
    // The drag takes over: the content forgets its press without a click.
    if (pressReceiver_ && pressReceiver_ != this) {
      QPointer<QWidget> receiver = pressReceiver_;
      pressReceiver_ = nullptr;
      const QPointF away(-1e6, -1e6);
      QMouseEvent cancel(QEvent::MouseButtonRelease, away, away, away, Qt::LeftButton, Qt::NoButton,
                         Qt::NoModifier);
      cancelling_ = true;
      QApplication::sendEvent(receiver, &cancel);
      cancelling_ = false;
    }
  }
  // The model measures from the press position, so the distance before the drag began counts too.
  model_.panUpdate(toVec(local));
  place();
  return true;
}

bool BidirectionalScrollView::release(QPointF local) {
  if (!pressed_) return false;
  pressed_ = false;
  pressReceiver_ = nullptr;
  if (!dragging_) return false;
  dragging_ = false;
  tracker_.add(now(), toVec(local));
  if (model_.panEnd(tracker_.velocity(now()))) {
    flingClock_.start();
    flingTimer_.start();
  }
  return true;
}

void BidirectionalScrollView::flingTick() {
  const bool running = model_.flingFrame(flingClock_.nsecsElapsed() / 1e9);
  place();
  if (!running) flingTimer_.stop();
}

void BidirectionalScrollView::stopFling() {
  flingTimer_.stop();
}

bool BidirectionalScrollView::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (cancelling_) return false;
  if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonDblClick && type != QEvent::MouseMove &&
      type != QEvent::MouseButtonRelease) {
    return false;
  }
  auto* w = qobject_cast<QWidget*>(watched);
  if (!w || (w != this && !isAncestorOf(w))) return false;
  auto* me = static_cast<QMouseEvent*>(event);
  // Synthetic and propagated copies carry the same global position; map from it.
  const QPointF local = mapFromGlobal(me->globalPosition());
  switch (type) {
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
      if (me->button() != Qt::LeftButton) return false;
      // An unaccepted press travels up to the parents: handle it once, where it first arrives.
      if (pressed_ && local == pressPos_) return false;
      press(local);
      pressReceiver_ = w;
      return false;
    case QEvent::MouseMove:
      return move(local);
    default:
      if (me->button() != Qt::LeftButton) return false;
      return release(local);
  }
}

void BidirectionalScrollView::mousePressEvent(QMouseEvent* event) {
  // Handled in eventFilter; accepting keeps the press from travelling further up.
  event->accept();
}

void BidirectionalScrollView::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
}

void BidirectionalScrollView::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
}

void BidirectionalScrollView::wheelEvent(QWheelEvent* event) {
  measure();
  // A touchpad reports pixels; a wheel reports eighths of a degree, 120 a notch, which moves as
  // far as the platform's lines per notch of 20 pixels each.
  QPointF delta = event->pixelDelta();
  if (delta.isNull()) delta = QPointF(event->angleDelta()) / 120.0 * QApplication::wheelScrollLines() * 20;
  // Shift turns an upright wheel sideways (the platform may already have done so).
  if (event->modifiers() & Qt::ShiftModifier && delta.x() == 0) delta = QPointF(delta.y(), 0);
  stopFling();
  // Turning the wheel away from the user moves the content up, toward its end.
  model_.scrollBy({-delta.x(), -delta.y()});
  place();
  event->accept();
}

#include "moc_bidirectional_scroll_view.cpp"
