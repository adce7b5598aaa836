/*
 * Gives a painted card's layout leaves the hints Qt would derive for a widget, so a box layout
 * places them where views would land. ofView does the measuring and fixed is its all-equal case;
 * setGeometry clamps the rectangle the layout assigns, records it and hands it to the place
 * callback.
 */
#include "features/pages/build/results/card_layout_item.h"

#include <QtWidgets/QWidget>

#include <algorithm>

CardLayoutItem::CardLayoutItem(Hints hints, std::function<void(const QRect&)> place)
    : hints_(std::move(hints)), place_(std::move(place)) {}

CardLayoutItem::Hints CardLayoutItem::ofView(QSize hint, QSize minimumHint, QSizePolicy policy, QSize minimum,
                                             QSize maximum) {
  // As Qt's widget items measure a view without an alignment of its own.
  Hints h;
  // Clamp order matters: the hint grows to the minimum hint, is capped by the maximum, then raised
  // to the explicit minimum, so that minimum wins over the maximum. Hint 50, minimum hint 60,
  // maximum 55 gives width 55.
  h.hint = hint.expandedTo(minimumHint).boundedTo(maximum).expandedTo(minimum);
  if (policy.horizontalPolicy() == QSizePolicy::Ignored) h.hint.setWidth(0);
  if (policy.verticalPolicy() == QSizePolicy::Ignored) h.hint.setHeight(0);
  const auto smallest = [](QSizePolicy::Policy p, int size, int minHint) {
    if (p == QSizePolicy::Ignored) return 0;
    // A shrinkable axis may go down to its minimum hint; one without ShrinkFlag never goes below
    // the hint. A Fixed axis with hint 40 and minimum hint 30 gives a minimum of 40.
    return (p & QSizePolicy::ShrinkFlag) ? minHint : std::max(size, minHint);
  };
  h.minimum = QSize(smallest(policy.horizontalPolicy(), hint.width(), minimumHint.width()),
                    smallest(policy.verticalPolicy(), hint.height(), minimumHint.height()))
                  .boundedTo(maximum);
  // A positive explicit minimum replaces the derived one outright rather than being combined with
  // it.
  if (minimum.width() > 0) h.minimum.setWidth(minimum.width());
  if (minimum.height() > 0) h.minimum.setHeight(minimum.height());
  h.minimum = h.minimum.expandedTo({0, 0});
  const QSize grown = hint.expandedTo(minimum);
  h.maximum = maximum;
  // An unbounded maximum on an axis without GrowFlag becomes the hint raised to the minimum, so
  // Fixed and Maximum axes cannot grow; a maximum set by the caller is kept as given.
  if (h.maximum.width() == QWIDGETSIZE_MAX && !(policy.horizontalPolicy() & QSizePolicy::GrowFlag))
    h.maximum.setWidth(grown.width());
  if (h.maximum.height() == QWIDGETSIZE_MAX && !(policy.verticalPolicy() & QSizePolicy::GrowFlag))
    h.maximum.setHeight(grown.height());
  h.expanding = policy.expandingDirections();
  return h;
}

CardLayoutItem::Hints CardLayoutItem::fixed(QSize size) {
  return ofView(size, size, QSizePolicy(QSizePolicy::Fixed, QSizePolicy::Fixed), size, size);
}

int CardLayoutItem::heightForWidth(int width) const {
  return hints_.heightForWidth ? hints_.heightForWidth(width) : -1;
}

void CardLayoutItem::setGeometry(const QRect& rect) {
  // Bounded by the maximum, at the room's left and in its middle from top to bottom, as Qt places a
  // view without an alignment of its own.
  const QSize size = rect.size().boundedTo(hints_.maximum);
  // Leftover height is halved by integer division: room 25 high for a size 20 high puts the leaf 2
  // pixels down.
  geometry_ = QRect(rect.x(), rect.y() + (rect.height() - size.height()) / 2, size.width(), size.height());
  // With no place callback the rectangle is only recorded for geometry().
  if (place_) place_(geometry_);
}
