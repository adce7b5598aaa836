// The owner's handle on a BidirectionalScrollView: jump to an offset, hear about scrolling.
#pragma once

#include <QPointF>
#include <QPointer>
#include <functional>

class BidirectionalScrollView;

class BidirectionalScrollViewController {
 public:
  // Called with the scroll offset after every drag and fling step. The view copies it when it is
  // created, so set it before.
  std::function<void(QPointF)> onScroll;

  // Shows the content from `offset` on, without limits and without calling onScroll.
  void jumpTo(QPointF offset);

 private:
  friend class BidirectionalScrollView;
  QPointer<BidirectionalScrollView> state_;
};
