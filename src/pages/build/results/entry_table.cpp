/*
 * Lays out owned child widgets in rows of equal-share columns without a QLayout. `arrange`
 * computes every entry's rectangle for a given width; it answers `heightForWidth` when given no
 * cell list and places the children on resize or on a layout request. The column count comes from
 * GridCells::columnsFor with the nominal entry width, and each row is as tall as its tallest entry
 * at its column width.
 */
#include "pages/build/results/entry_table.h"

#include <QtCore/QEvent>

#include <algorithm>
#include <cmath>

#include "app/kit/grid_cells.h"

namespace {

// An entry's height at `width`, within its own limits.
int entryHeight(const QWidget* entry, int width) {
  // heightForWidth returns -1 when the entry has no such answer; the size hint's height is used
  // instead.
  int h = entry->hasHeightForWidth() ? entry->heightForWidth(width) : -1;
  if (h < 0) h = entry->sizeHint().height();
  // The inner max keeps clamp's range valid when the maximum is below the minimum; the outer max
  // keeps the height from going negative.
  return std::max(
      0, std::clamp(h, entry->minimumHeight(), std::max(entry->minimumHeight(), entry->maximumHeight())));
}

}  // namespace

EntryTable::EntryTable(const QList<QWidget*>& entries, double entryWidth, QWidget* parent)
    : QWidget(parent), entries_(entries), entryWidth_(entryWidth) {
  setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Preferred);
  // Reparenting makes the table the owner, so the entries are deleted along with it.
  for (QWidget* entry : entries_) entry->setParent(this);
}

int EntryTable::columns() const {
  return GridCells::columnsFor(width(), entryWidth_);
}

int EntryTable::arrange(int width, std::vector<Cell>* cells) const {
  const int columns = GridCells::columnsFor(width, entryWidth_);
  // For example, 250 pixels in 2 columns gives each a share of 125.0. A negative width counts as
  // 0.
  const double share = std::max(0, width) / double(columns);
  int top = 0;
  for (qsizetype first = 0; first < entries_.size(); first += columns) {
    int lineHeight = 0;
    double pos = 0;
    for (int j = 0; j < columns; ++j, pos += share) {
      // Positions as the kit's grid rounds them, fillers included.
      const int x = static_cast<int>(std::lround(pos));
      // Rounding both edges keeps each line's widths summing exactly to the width: 100 in 3
      // columns gives x = 0, 33, 67 and w = 33, 34, 33.
      const int w = static_cast<int>(std::lround(pos + share)) - x;
      // Empty places on a short last line are still stepped through, so the entries on that line
      // keep the same columns as the lines above.
      if (first + j >= entries_.size()) continue;
      QWidget* entry = entries_[first + j];
      const int h = entryHeight(entry, w);
      lineHeight = std::max(lineHeight, h);
      // With a null list only the height is measured.
      if (cells) cells->push_back({entry, QRect(x, top, w, h)});
    }
    top += lineHeight;
  }
  return top;
}

int EntryTable::heightForWidth(int width) const {
  return arrange(width, nullptr);
}

QSize EntryTable::sizeHint() const {
  // Before the table has a width it is measured at the nominal width, e.g. entryWidth 120 measures
  // at 120.
  const int nominal = static_cast<int>(std::ceil(entryWidth_));
  return {nominal, heightForWidth(std::max(width(), nominal))};
}

void EntryTable::placeEntries() {
  std::vector<Cell> cells;
  arrange(width(), &cells);
  for (const Cell& c : cells) c.entry->setGeometry(c.geometry);
}

void EntryTable::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  placeEntries();
}

bool EntryTable::event(QEvent* event) {
  if (event->type() == QEvent::LayoutRequest) {
    // An entry's size changed: measure again.
    updateGeometry();
    placeEntries();
    return true;
  }
  return QWidget::event(event);
}
