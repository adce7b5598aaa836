#include "ui/kit/masonry_layout.h"

#include <QtWidgets/QWidget>

#include <algorithm>

// Items and their spans are kept in two parallel vectors. shownItems filters out hidden ones, and
// placement measures each shown item at its span width and hands the heights to placeMasonry.
// heightForWidth caches the result for one width, and setGeometry places the items inside the
// contents rectangle. Every setter that changes something calls invalidate, which also drops that
// cache.
MasonryLayout::MasonryLayout(QWidget* parent) : QLayout(parent) {
  setContentsMargins(QMargins());
}

MasonryLayout::MasonryLayout(int columns, int columnGap, int rowGap, QWidget* parent)
    : MasonryLayout(parent) {
  // Fewer than one column is raised to one.
  columns_ = std::max(1, columns);
  columnGap_ = columnGap;
  rowGap_ = rowGap;
}

MasonryLayout::~MasonryLayout() {
  // The layout owns its items. takeAt hands an item back to the caller without deleting it.
  for (QLayoutItem* item : items_) delete item;
}

void MasonryLayout::setColumns(int columns) {
  columns = std::max(1, columns);
  if (columns == columns_) return;
  columns_ = columns;
  invalidate();
}

void MasonryLayout::setGaps(int columnGap, int rowGap) {
  if (columnGap == columnGap_ && rowGap == rowGap_) return;
  columnGap_ = columnGap;
  rowGap_ = rowGap;
  invalidate();
}

void MasonryLayout::setBottomUp(bool bottomUp) {
  if (bottomUp == bottomUp_) return;
  bottomUp_ = bottomUp;
  invalidate();
}

void MasonryLayout::setSpan(QWidget* widget, int span) {
  span = std::max(1, span);
  for (std::size_t i = 0; i < items_.size(); ++i) {
    // Every item of `widget` is updated; a widget not in the layout changes nothing.
    if (items_[i]->widget() != widget || spans_[i] == span) continue;
    spans_[i] = span;
    invalidate();
  }
}

int MasonryLayout::span(QWidget* widget) const {
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->widget() == widget) return spans_[i];
  }
  // An unknown widget reports the default span of 1.
  return 1;
}

void MasonryLayout::addItem(QLayoutItem* item) {
  items_.push_back(item);
  // spans_ must stay index-aligned with items_, so both are pushed and erased together.
  spans_.push_back(1);
  invalidate();
}

QLayoutItem* MasonryLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? items_[static_cast<std::size_t>(index)] : nullptr;
}

QLayoutItem* MasonryLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = items_[static_cast<std::size_t>(index)];
  items_.erase(items_.begin() + index);
  spans_.erase(spans_.begin() + index);
  invalidate();
  return item;
}

std::vector<QLayoutItem*> MasonryLayout::shownItems(std::vector<int>* spans) const {
  std::vector<QLayoutItem*> out;
  out.reserve(items_.size());
  for (std::size_t i = 0; i < items_.size(); ++i) {
    if (items_[i]->isEmpty()) continue;
    out.push_back(items_[i]);
    // The span is capped only here, so a stored span of 3 acts as 2 in two columns and returns to
    // 3 when columns grow.
    if (spans) spans->push_back(std::min(spans_[i], columns_));
  }
  return out;
}

MasonryPlacement MasonryLayout::placement(int width) const {
  const int columnWidth = masonryColumnWidth(width, columns_, columnGap_);
  std::vector<int> spans;
  const std::vector<QLayoutItem*> shown = shownItems(&spans);
  std::vector<int> heights;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    const int itemWidth = masonrySpanWidth(columnWidth, spans[i], columnGap_);
    heights.push_back(shown[i]->hasHeightForWidth() ? shown[i]->heightForWidth(itemWidth)
                                                    : shown[i]->sizeHint().height());
  }
  return placeMasonry(width, columns_, heights, columnGap_, rowGap_, bottomUp_, spans);
}

int MasonryLayout::heightForWidth(int width) const {
  if (width != cachedWidth_) {
    const QMargins m = contentsMargins();
    // Margins come off before placing: width 300 with 10 on each side places in 280, then adds top
    // and bottom margins.
    cachedHeight_ = placement(width - m.left() - m.right()).height + m.top() + m.bottom();
    cachedWidth_ = width;
  }
  return cachedHeight_;
}

QSize MasonryLayout::sizeHint() const {
  // As wide as the widest item in each column; tall as placed at that width.
  int widest = 0;
  for (QLayoutItem* item : shownItems()) widest = std::max(widest, item->sizeHint().width());
  const QMargins m = contentsMargins();
  // Widest item 100, 3 columns, gap 10 gives 3×100 + 2×10 = 320, plus margins.
  const int width = widest * columns_ + columnGap_ * (columns_ - 1) + m.left() + m.right();
  return {width, heightForWidth(width)};
}

QSize MasonryLayout::minimumSize() const {
  int widest = 0;
  for (QLayoutItem* item : shownItems()) widest = std::max(widest, item->minimumSize().width());
  const QMargins m = contentsMargins();
  // Only the margins count toward the minimum height; the real height comes from heightForWidth.
  return {widest + m.left() + m.right(), m.top() + m.bottom()};
}

void MasonryLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  const QRect box = contentsRect();
  const std::vector<QLayoutItem*> shown = shownItems();
  const MasonryPlacement placed = placement(box.width());
  // Bottom-up stacks stand on the bottom edge of a taller box.
  const int shift = bottomUp_ ? std::max(0, box.height() - placed.height) : 0;
  for (std::size_t i = 0; i < shown.size(); ++i) {
    // placed.items follows the same order as shown, since both come from shownItems.
    const MasonryRect& r = placed.items[i];
    shown[i]->setGeometry(QRect(box.x() + r.x, box.y() + shift + r.y, r.width, r.height));
  }
}

void MasonryLayout::invalidate() {
  // Resetting the cached width makes the next heightForWidth measure again.
  cachedWidth_ = -1;
  QLayout::invalidate();
}

#include "moc_masonry_layout.cpp"
