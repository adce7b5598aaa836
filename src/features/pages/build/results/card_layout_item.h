// A leaf of a painted card's layout: it asks a Qt box layout for room as a view with these hints
// would (so the card's parts land where the views they replace landed) and hands the rectangle it
// gets to `place`. Like a view, a leaf whose maximum is smaller than its room sits at the room's
// left, in its middle from top to bottom.
#pragma once

#include <QtWidgets/QLayoutItem>

#include <functional>

class CardLayoutItem : public QLayoutItem {
 public:
  struct Hints {
    QSize hint;
    QSize minimum;
    QSize maximum{QLAYOUTSIZE_MAX, QLAYOUTSIZE_MAX};
    Qt::Orientations expanding;
    std::function<int(int)> heightForWidth;  // none: the hint's height at every width
  };

  CardLayoutItem(Hints hints, std::function<void(const QRect&)> place);

  // The hints a layout sees for a view of this size policy with these hints and limits, as Qt
  // measures a view (an ignored axis asks for nothing, a fixed one cannot grow).
  static Hints ofView(QSize hint, QSize minimumHint, QSizePolicy policy, QSize minimum = {0, 0},
                      QSize maximum = {QWIDGETSIZE_MAX, QWIDGETSIZE_MAX});
  // Hints of a view that never changes size.
  static Hints fixed(QSize size);

  QSize sizeHint() const override { return hints_.hint; }
  QSize minimumSize() const override { return hints_.minimum; }
  QSize maximumSize() const override { return hints_.maximum; }
  Qt::Orientations expandingDirections() const override { return hints_.expanding; }
  bool isEmpty() const override { return false; }
  bool hasHeightForWidth() const override { return static_cast<bool>(hints_.heightForWidth); }
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;
  QRect geometry() const override { return geometry_; }

 private:
  Hints hints_;
  std::function<void(const QRect&)> place_;
  QRect geometry_;
};
