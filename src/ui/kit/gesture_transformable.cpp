/*
 * Turns mouse, wheel, pinch and native trackpad gestures into calls on a PanZoomModel, which holds
 * the translation and scale and reports changes through callbacks that repaint and reach the
 * owner's hooks. Left-button presses become taps, double taps or drags. A drag's release hands the
 * tracker's velocity to the model, and frameTimer_ then steps any fling the model scheduled until
 * it ends. Stream records reset the model, and paintEvent renders the hidden child through
 * matrix().
 */
#include "ui/kit/gesture_transformable.h"

#include <QApplication>
#include <QGestureEvent>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QPainter>
#include <QStyleHints>
#include <QWheelEvent>

#include "ui/kit/gesture_transformable_stream.h"
#include "ui/kit/qt_vec2.h"

using kit::kFrameIntervalMs;
using kit::toPoint;
using kit::toVec;
using kit::Vec2;

namespace {

// Wheel angle units (eighths of a degree) per unit of the model's wheel delta: one notch of 120 is
// 2 units, a 10 % zoom. Trackpad pixel deltas are taken at one unit per pixel.
constexpr double kWheelUnits = 60;
// A second tap further than this from the first starts a new tap instead of a double tap.
constexpr double kDoubleTapSlop = 100;

}  // namespace

GestureTransformable::GestureTransformable(QWidget* child, QSize size, QWidget* parent)
    : QWidget(parent), child_(child), contentSize_(size) {
  setAttribute(Qt::WA_AcceptTouchEvents);
  grabGesture(Qt::PinchGesture);
  clock_.start();
  frameTimer_.setInterval(kFrameIntervalMs);
  frameTimer_.setTimerType(Qt::PreciseTimer);
  connect(&frameTimer_, &QTimer::timeout, this, &GestureTransformable::frameTick);
  tapTimer_.setSingleShot(true);
  connect(&tapTimer_, &QTimer::timeout, this, &GestureTransformable::resolveTap);

  // Translation and scale changes repaint before reaching the owner's hooks, whether they come
  // from input, fling ticks or stream records.
  model_.onTranslate = [this](Vec2 t) {
    update();
    if (onTranslate) onTranslate(toPoint(t));
  };
  model_.onScale = [this](double s) {
    update();
    if (onScale) onScale(s);
  };
  model_.onTap = [this](Vec2 p) {
    if (onTap) onTap(toPoint(p));
  };
  model_.onDoubleTap = [this](Vec2 p) {
    if (onDoubleTap) onDoubleTap(toPoint(p));
  };

  if (child_) {
    // Painted through the transform, never shown as a widget of its own, so it takes no input.
    child_->setParent(this);
    child_->hide();
    layoutChild();
  }
}

GestureTransformable::~GestureTransformable() {
  disconnect(subscription_);
}

void GestureTransformable::setStream(GestureTransformableStream* stream) {
  disconnect(subscription_);
  stream_ = stream;
  if (stream) {
    subscription_ = connect(stream, &GestureTransformableStream::record, this,
                            [this](const GestureTransformableData& data) { apply(data); });
  }
}

void GestureTransformable::setContentSize(QSize size) {
  contentSize_ = size;
  layoutChild();
  updateGeometry();
  update();
}

void GestureTransformable::layoutChild() {
  if (!child_) return;
  // At most the content size; a child that wants to grow gets all of it.
  QSize s = contentSize_;
  const QSize hint = child_->sizeHint();
  const QSizePolicy policy = child_->sizePolicy();
  // For example, a child hinting 300×200 with a Preferred horizontal and an Expanding vertical
  // policy, in 800×600 content, gets 300×600.
  if (hint.width() >= 0 && !(policy.horizontalPolicy() & QSizePolicy::ExpandFlag)) {
    s.setWidth(std::min(hint.width(), s.width()));
  }
  if (hint.height() >= 0 && !(policy.verticalPolicy() & QSizePolicy::ExpandFlag)) {
    s.setHeight(std::min(hint.height(), s.height()));
  }
  child_->setGeometry(QRect(QPoint(0, 0), s));
}

QTransform GestureTransformable::matrix() const {
  const Vec2 t = model_.translation();
  const double s = model_.scale();
  // A content point p appears at s·p + t: with scale 2 and translation (10, 0), the child's (5, 5)
  // is drawn at (20, 10).
  return QTransform(s, 0, 0, s, t.x, t.y);
}

void GestureTransformable::apply(const GestureTransformableData& data) {
  model_.reset(data);
  // A record that leaves no fling scheduled halts the frame timer, which would otherwise keep
  // stepping a model with nothing to move.
  if (!model_.flingScheduled()) frameTimer_.stop();
  update();
}

void GestureTransformable::paintEvent(QPaintEvent*) {
  if (!child_) return;
  QPainter painter(this);
  painter.setClipRect(rect());
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.setTransform(matrix());
  child_->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
}

// ---- fling -------------------------------------------------------------------------------------

void GestureTransformable::startFling() {
  // Starts the timer only when the model scheduled a fling and the timer isn't already running.
  if (model_.flingScheduled() && !frameTimer_.isActive()) frameTimer_.start();
}

void GestureTransformable::frameTick() {
  // Steps the model with the milliseconds since construction, and the timer stops once the model
  // reports no fling left.
  model_.frame(now());
  if (!model_.flingScheduled()) frameTimer_.stop();
}

void GestureTransformable::stopFling() {
  model_.stopMoving();
  frameTimer_.stop();
}

// ---- pointer -----------------------------------------------------------------------------------

void GestureTransformable::mousePressEvent(QMouseEvent* event) {
  // Accepting the press keeps the whole drag here: no enclosing view sees it.
  event->accept();
  if (event->button() != Qt::LeftButton) return;
  const QPointF pos = event->position();
  // A new press more than 100 px from the waiting tap can't pair with it, so that tap is reported
  // on its own first.
  if (tapPending_ && QLineF(pos, pendingTapPos_).length() > kDoubleTapSlop) resolveTap();
  tapTimer_.stop();
  pressed_ = true;
  dragging_ = false;
  pressPos_ = pos;
  tracker_.reset();
  tracker_.add(inputTime(event), toVec(pos));
  model_.tapDown(toVec(pos));
  frameTimer_.stop();
}

void GestureTransformable::mouseDoubleClickEvent(QMouseEvent* event) {
  // Double taps are recognised from the press and release sequence.
  mousePressEvent(event);
}

void GestureTransformable::mouseMoveEvent(QMouseEvent* event) {
  event->accept();
  if (!pressed_ || pinching_) return;
  const QPointF pos = event->position();
  tracker_.add(inputTime(event), toVec(pos));
  if (!dragging_) {
    if (pos == pressPos_) return;
    // Any movement makes it a drag: a first tap still waiting for its second is a single tap now.
    dragging_ = true;
    if (tapPending_) {
      // This press already moved the model's tap-down point to itself, so the waiting tap's
      // position is given again before it is reported.
      model_.tapDown(toVec(pendingTapPos_));
      resolveTap();
    }
    // The gesture starts at the press point, so the first update already carries the whole
    // movement.
    model_.gestureStart(toVec(pressPos_));
  }
  // Mouse drags only translate: the scale factor passed is always 1.
  model_.gestureUpdate(toVec(pos), 1.0);
}

void GestureTransformable::mouseReleaseEvent(QMouseEvent* event) {
  event->accept();
  if (event->button() != Qt::LeftButton || !pressed_) return;
  pressed_ = false;
  if (pinching_) return;
  if (dragging_) {
    dragging_ = false;
    tracker_.add(inputTime(event), toVec(event->position()));
    // A final sample at release time makes the velocity reflect the pointer's last motion,
    // including a pause before letting go.
    model_.gestureEnd(tracker_.velocity(inputTime(event)));
    startFling();
    return;
  }
  if (tapPending_) {
    // The second press landed near the first.
    tapPending_ = false;
    model_.doubleTap();
    return;
  }
  // A first tap isn't reported yet: it waits the platform's double-click interval, and resolveTap
  // reports it as single on timeout.
  tapPending_ = true;
  pendingTapPos_ = pressPos_;
  tapTimer_.start(QGuiApplication::styleHints()->mouseDoubleClickInterval());
}

void GestureTransformable::resolveTap() {
  tapTimer_.stop();
  if (!tapPending_) return;
  tapPending_ = false;
  model_.tap();
}

void GestureTransformable::wheelEvent(QWheelEvent* event) {
  event->accept();
  const QPoint pixels = event->pixelDelta();
  // Scrolling up gives the model a negative value: a 30-pixel trackpad scroll up gives -0.5.
  const double delta = pixels.isNull() ? event->angleDelta().y() : pixels.y();
  model_.wheel(toVec(event->position()), -delta / kWheelUnits);
}

// ---- platform gestures -------------------------------------------------------------------------

bool GestureTransformable::event(QEvent* event) {
  switch (event->type()) {
    case QEvent::NativeGesture:
      nativeGesture(static_cast<QNativeGestureEvent*>(event));
      return true;
    case QEvent::Gesture:
      pinchGesture(static_cast<QGestureEvent*>(event));
      return true;
    default:
      return QWidget::event(event);
  }
}

void GestureTransformable::nativeGesture(QNativeGestureEvent* event) {
  event->accept();
  const Vec2 pos = toVec(event->position());
  switch (event->gestureType()) {
    case Qt::BeginNativeGesture:
      nativeScale_ = 1;
      model_.gestureStart(pos);
      frameTimer_.stop();
      break;
    case Qt::ZoomNativeGesture:
      // Step values compound, so steps of 0.1 and 0.1 give 1.21 since the gesture began, a total
      // like a pinch's.
      nativeScale_ *= 1 + event->value();
      model_.gestureUpdate(pos, nativeScale_);
      break;
    case Qt::PanNativeGesture:
      // Two-finger pans go through the wheel path with the raw vertical delta, without the
      // kWheelUnits conversion.
      model_.wheel(pos, event->delta().y());
      break;
    case Qt::EndNativeGesture:
      model_.gestureEnd({});
      break;
    default:
      break;
  }
}

void GestureTransformable::pinchGesture(QGestureEvent* event) {
  auto* pinch = static_cast<QPinchGesture*>(event->gesture(Qt::PinchGesture));
  if (!pinch) return;
  event->accept(pinch);
  // The pinch centre comes in global coordinates; mapping it puts it in the view's own space, like
  // mouse positions.
  const Vec2 center = toVec(mapFromGlobal(pinch->centerPoint()));
  switch (pinch->state()) {
    case Qt::GestureStarted:
      pinching_ = true;
      model_.gestureStart(center);
      frameTimer_.stop();
      break;
    case Qt::GestureUpdated:
      model_.gestureUpdate(center, pinch->totalScaleFactor());
      break;
    default:
      pinching_ = false;
      model_.gestureEnd({});
      break;
  }
}

void GestureTransformable::hideEvent(QHideEvent* event) {
  // Nothing keeps running in a hidden view.
  stopFling();
  tapTimer_.stop();
  // A waiting first tap is dropped unreported, and the pointer state is cleared so the next press
  // after showing starts fresh.
  tapPending_ = false;
  pressed_ = false;
  dragging_ = false;
  QWidget::hideEvent(event);
}

#include "moc_gesture_transformable.cpp"
