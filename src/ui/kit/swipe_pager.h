// The swipe of a tab view: a horizontal drag across its pages, with the mouse or with two fingers
// on a touch pad, moves to the neighbouring page. Dragging to the left shows the next page,
// dragging to the right the previous one; at either end nothing happens.
//
// The pages keep their taps: a drag only counts once it has moved further sideways than up or
// down and past a small slop, and a drag that became a swipe is not a tap (the pressed view never
// sees its release). Vertical drags and wheel turns stay with the pages' scroll areas.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QObject>
#include <QtCore/QPointF>
#include <QtCore/QPointer>

#include <functional>

class QWidget;

class SwipePager : public QObject {
  Q_OBJECT

 public:
  // How far a drag must go sideways to turn the page, in logical pixels.
  static constexpr qreal kSwipeDistance = 60;

  // Watches drags over `pages` and its descendants. `count` and `current` tell the page count and
  // the page shown; `show` is asked to show another page. Lives as long as `pages`.
  SwipePager(QWidget* pages, std::function<int()> count, std::function<int()> current,
             std::function<void(int)> show);

  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  bool onPages(QObject* watched) const;
  // Turns the page by `step` (+1 next, −1 previous) when there is one; true when it turned.
  bool turn(int step);

  QPointer<QWidget> pages_;
  std::function<int()> count_;
  std::function<int()> current_;
  std::function<void(int)> show_;
  // A mouse drag: where it was pressed, whether it became a swipe.
  bool tracking_ = false;
  bool swiping_ = false;
  QPointF pressed_;
  // A touch-pad stroke: the sideways distance gathered, and whether it has turned a page yet (one
  // stroke turns one page).
  qreal wheelDistance_ = 0;
  bool wheelTurned_ = false;
  QElapsedTimer lastWheel_;
};
