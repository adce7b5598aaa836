// Shows one child under a translation and a uniform scale that the user changes by dragging,
// pinching, flinging and the mouse wheel, and the owner sets through GestureTransformableData records.
//
// The child is not shown as a widget of its own: it is laid out at the top-left within the content
// size and painted through the transform. Taps are reported in the view's own, untransformed
// coordinates; the owner maps them to content with the translation and scale it was told. A drag
// that starts on the view always stays with it, inside any enclosing scroll area.
#pragma once

#include <QElapsedTimer>
#include <QInputEvent>
#include <QPointer>
#include <QTimer>
#include <QTransform>
#include <QWidget>
#include <functional>

#include "base/kit_models/gesture_transformable_data.h"
#include "base/kit_models/pan_zoom_model.h"
#include "base/kit_models/velocity_tracker.h"

class GestureTransformableStream;
class QGestureEvent;
class QNativeGestureEvent;

class GestureTransformable : public QWidget {
  Q_OBJECT

 public:
  // `size` bounds the child's layout (the owner passes its own available size).
  GestureTransformable(QWidget* child, QSize size, QWidget* parent = nullptr);
  ~GestureTransformable() override;

  std::function<void(QPointF)> onTap;
  std::function<void(QPointF)> onDoubleTap;
  std::function<void(QPointF)> onTranslate;
  std::function<void(double)> onScale;

  // Subscribes to the owner's records, ending any previous subscription.
  void setStream(GestureTransformableStream* stream);
  void setContentSize(QSize size);
  // Repaint after the child's content changed (the child itself is never on screen).
  void contentChanged() { update(); }

  const PanZoomModel& model() const { return model_; }
  QTransform matrix() const;
  QWidget* child() const { return child_; }

  QSize sizeHint() const override { return contentSize_; }

 protected:
  bool event(QEvent* event) override;
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  void apply(const GestureTransformableData& data);
  void layoutChild();
  void startFling();
  void frameTick();
  void stopFling();
  void resolveTap();
  void nativeGesture(QNativeGestureEvent* event);
  void pinchGesture(QGestureEvent* event);
  std::int64_t now() const { return clock_.elapsed(); }
  // When an input happened: the event's own time when it carries one (a busy interface thread
  // handles the events of a gesture late and together), else the clock's. Only the velocity
  // tracker reads it, which compares the times of one gesture with each other.
  std::int64_t inputTime(const QInputEvent* event) const {
    return event->timestamp() != 0 ? static_cast<std::int64_t>(event->timestamp()) : now();
  }

  PanZoomModel model_;
  QPointer<QWidget> child_;
  QSize contentSize_;
  QPointer<GestureTransformableStream> stream_;
  QMetaObject::Connection subscription_;

  // Fling frames: one model step per timer tick, only while a fling runs.
  QTimer frameTimer_;
  QElapsedTimer clock_;

  // Pointer state of the left button.
  bool pressed_ = false;
  bool dragging_ = false;
  QPointF pressPos_;
  kit::VelocityTracker tracker_;
  // A released tap waits for a possible second one.
  QTimer tapTimer_;
  bool tapPending_ = false;
  QPointF pendingTapPos_;
  // Scale gesture of a trackpad or touch screen.
  bool pinching_ = false;
  double nativeScale_ = 1;
};
