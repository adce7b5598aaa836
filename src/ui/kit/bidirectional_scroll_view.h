// A view that drags a content larger than itself in both directions at once and flings it; the
// offset stays within the content on each axis.
//
// The content has a size of its own (a fixed size, else its size hint), measured once when the
// view is first shown. Presses on tappable content still reach it: a drag begins only once the
// pointer has moved past the platform's drag distance, and then the content's press is cancelled.
// The mouse wheel scrolls too: down and up, and sideways with a sideways wheel or with Shift held.
#pragma once

#include <QElapsedTimer>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include "base/kit_models/bidirectional_scroll_model.h"
#include "base/kit_models/velocity_tracker.h"

class BidirectionalScrollViewController;

class BidirectionalScrollView : public QWidget {
  Q_OBJECT

 public:
  // `controller` is required and outlives nothing: the owner keeps it.
  BidirectionalScrollView(QWidget* child, BidirectionalScrollViewController* controller,
                          QWidget* parent = nullptr);
  ~BidirectionalScrollView() override;

  QPointF offset() const { return {model_.offset().x, model_.offset().y}; }
  const BidirectionalScrollModel& model() const { return model_; }
  QWidget* child() const { return child_; }

  QSize sizeHint() const override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  friend class BidirectionalScrollViewController;
  void jumpTo(QPointF offset);
  void measure();
  void place();
  // Pointer handling shared by presses on the view and on its content; `local` is in view coordinates.
  void press(QPointF local);
  bool move(QPointF local);
  bool release(QPointF local);
  void flingTick();
  void stopFling();
  std::int64_t now() const { return clock_.elapsed(); }

  BidirectionalScrollModel model_;
  QPointer<QWidget> child_;
  QTimer flingTimer_;
  QElapsedTimer clock_;
  QElapsedTimer flingClock_;

  bool pressed_ = false;
  bool dragging_ = false;
  QPointF pressPos_;
  QPointer<QWidget> pressReceiver_;  // the content widget the press went to
  kit::VelocityTracker tracker_;
  bool filtering_ = false;
  bool cancelling_ = false;  // our own release that cancels the content's press is under way
};
