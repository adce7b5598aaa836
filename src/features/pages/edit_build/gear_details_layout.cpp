/*
 * Decides from the width whether a row's pieces stand side by side or under each other, then
 * measures or places them to match. sideBySideAt compares the width the fixed pieces and gaps
 * leave with the widening piece's least width. arrange reuses that answer both to measure (for
 * heightForWidth and sizeHint) and to place (for setGeometry). The layout keeps its items in
 * pieces_ and deletes them when destroyed, while takeAt hands one back to the caller. heightFor_
 * caches the height for one width, and every change to the pieces goes through invalidate, which
 * clears it.
 */
#include "features/pages/edit_build/gear_details_layout.h"

#include <QtWidgets/QWidget>

#include <algorithm>

namespace {

// Items whose height depends on their width, such as wrapping text, are asked at the width they
// get; the others answer with their hint's height.
int heightAt(const QLayoutItem& item, int width) {
  return item.hasHeightForWidth() ? item.heightForWidth(width) : item.sizeHint().height();
}

}  // namespace

GearDetailsLayout::GearDetailsLayout(int spacing) {
  setSpacing(spacing);
}

// Deleting a QWidgetItem leaves its widget alone: the widgets stay children of the parent widget.
GearDetailsLayout::~GearDetailsLayout() {
  for (const Piece& piece : pieces_) delete piece.item;
}

void GearDetailsLayout::addFixed(QWidget* view) {
  addChildWidget(view);
  pieces_.push_back({new QWidgetItem(view), false, 0});
  invalidate();
}

void GearDetailsLayout::addWidening(QWidget* view, int leastWidth) {
  addChildWidget(view);
  pieces_.push_back({new QWidgetItem(view), true, leastWidth});
  invalidate();
}

// Items added through Qt's generic interface become fixed pieces with no least width.
void GearDetailsLayout::addItem(QLayoutItem* item) {
  pieces_.push_back({item, false, 0});
  invalidate();
}

int GearDetailsLayout::count() const {
  return static_cast<int>(pieces_.size());
}

QLayoutItem* GearDetailsLayout::itemAt(int index) const {
  return index >= 0 && index < count() ? pieces_[static_cast<std::size_t>(index)].item : nullptr;
}

// The item leaves the layout undeleted, and the caller takes it over.
QLayoutItem* GearDetailsLayout::takeAt(int index) {
  if (index < 0 || index >= count()) return nullptr;
  QLayoutItem* item = pieces_[static_cast<std::size_t>(index)].item;
  pieces_.erase(pieces_.begin() + index);
  invalidate();
  return item;
}

// Only a layout with a widening piece asks its parent for spare width, and only across.
Qt::Orientations GearDetailsLayout::expandingDirections() const {
  const bool widening =
      std::any_of(pieces_.begin(), pieces_.end(), [](const Piece& p) { return p.widening; });
  return widening ? Qt::Horizontal : Qt::Orientations();
}

// The widening piece fits when the inner width minus the fixed pieces' hints, each at most the
// inner width, and the gaps between the shown pieces is at least its least width. For example,
// width 400, no margins, spacing 6, a fixed hint of 150 and a least width of 200 leave 244, so the
// pieces stand side by side; at width 350 only 194 is left, so they stack.
bool GearDetailsLayout::sideBySideAt(int width) const {
  const QMargins margins = contentsMargins();
  const int inner = width - margins.left() - margins.right();
  int fixed = 0;
  int shown = 0;
  int least = -1;
  for (const Piece& piece : pieces_) {
    // A hidden piece takes neither width nor a gap.
    if (piece.item->isEmpty()) continue;
    ++shown;
    if (piece.widening) {
      least = piece.leastWidth;
    } else {
      fixed += std::min(inner, piece.item->sizeHint().width());
    }
  }
  // A least of −1 means no widening piece is shown, so the pieces always stand side by side.
  return least < 0 || inner - fixed - spacing() * std::max(0, shown - 1) >= least;
}

int GearDetailsLayout::arrange(const QRect& area, bool place) const {
  const QMargins margins = contentsMargins();
  // The area arrives with the margins already removed, and sideBySideAt expects the outer width,
  // so they are added back.
  const bool side = sideBySideAt(area.width() + margins.left() + margins.right());
  const int gap = spacing();
  // Side by side the widening piece has what the others leave.
  int rest = area.width();
  int shown = 0;
  for (const Piece& piece : pieces_) {
    if (piece.item->isEmpty()) continue;
    // Each shown piece after the first costs one gap.
    if (shown++ > 0) rest -= gap;
    if (!piece.widening) rest -= std::min(area.width(), piece.item->sizeHint().width());
  }
  int x = area.x();
  int y = area.y();
  int height = 0;
  for (const Piece& piece : pieces_) {
    if (piece.item->isEmpty()) continue;
    const int width = piece.widening ? (side ? std::max(0, rest) : area.width())
                                     : std::min(area.width(), piece.item->sizeHint().width());
    const int h = heightAt(*piece.item, width);
    if (place) piece.item->setGeometry(QRect(x, y, width, h));
    // Side by side, the height is the tallest piece. Stacked, it runs to the last piece's bottom
    // without its trailing gap: heights 30 and 40 with gap 6 move y from 0 to 36 to 82, giving 76.
    if (side) {
      x += width + gap;
      height = std::max(height, h);
    } else {
      y += h + gap;
      height = y - gap - area.y();
    }
  }
  return height;
}

int GearDetailsLayout::heightForWidth(int width) const {
  // Qt asks the same width many times, so only a new width is measured.
  if (heightFor_.first != width) {
    const QMargins margins = contentsMargins();
    const QRect area(0, 0, width - margins.left() - margins.right(), 0);
    heightFor_ = {width, arrange(area, false) + margins.top() + margins.bottom()};
  }
  return heightFor_.second;
}

// The widening piece asks for at least its least width, so a row given its size hint stands side
// by side.
QSize GearDetailsLayout::sizeHint() const {
  const QMargins margins = contentsMargins();
  int width = 0;
  int shown = 0;
  for (const Piece& piece : pieces_) {
    if (piece.item->isEmpty()) continue;
    if (shown++ > 0) width += spacing();
    const int hint = piece.item->sizeHint().width();
    width += piece.widening ? std::max(hint, piece.leastWidth) : hint;
  }
  width += margins.left() + margins.right();
  return {width, heightForWidth(width)};
}

QSize GearDetailsLayout::minimumSize() const {
  // Under each other, the pieces need no more than the widest of them.
  QSize least;
  for (const Piece& piece : pieces_) {
    if (!piece.item->isEmpty()) least = least.expandedTo(piece.item->minimumSize());
  }
  const QMargins margins = contentsMargins();
  return least.grownBy(margins);
}

void GearDetailsLayout::setGeometry(const QRect& rect) {
  QLayout::setGeometry(rect);
  // QLayout::setGeometry records the rect, and the pieces are then placed inside the margins.
  arrange(rect.marginsRemoved(contentsMargins()), true);
}

void GearDetailsLayout::invalidate() {
  // A width of −1 is never asked for, so the next heightForWidth measures again.
  heightFor_ = {-1, 0};
  QLayout::invalidate();
}
