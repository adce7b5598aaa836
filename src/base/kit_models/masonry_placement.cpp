/*
 * Computes masonry rectangles by greedy placement. Each item, in order, takes the run of span
 * adjacent columns whose tallest is lowest, sits below it, and raises those columns to its bottom
 * edge. Per-column heights and started flags are the only state carried between items. The final
 * tallest column gives the total height, and bottom-up placement flips each rectangle within that
 * height.
 */
#include "base/kit_models/masonry_placement.h"

#include <algorithm>

int masonryColumnWidth(int width, int columns, int columnGap) {
  columns = std::max(1, columns);
  // Width 100, 3 columns and gap 5 give (100 - 10) / 3 = 30, with integer division dropping the
  // remainder.
  return std::max(0, (width - (columns - 1) * columnGap) / columns);
}

int masonrySpanWidth(int columnWidth, int span, int columnGap) {
  span = std::max(1, span);
  return span * columnWidth + (span - 1) * columnGap;
}

MasonryPlacement placeMasonry(int width, int columns, const std::vector<int>& heights, int columnGap,
                              int rowGap, bool bottomUp, const std::vector<int>& spans) {
  columns = std::max(1, columns);
  const int columnWidth = masonryColumnWidth(width, columns, columnGap);
  // The running height of each column, and whether it holds an item yet (the gap goes between
  // items only).
  std::vector<int> filled(static_cast<std::size_t>(columns), 0);
  std::vector<bool> started(static_cast<std::size_t>(columns), false);
  MasonryPlacement out;
  out.items.reserve(heights.size());
  for (std::size_t i = 0; i < heights.size(); ++i) {
    const int span = std::clamp(i < spans.size() ? spans[i] : 1, 1, columns);
    // The first of `span` adjacent columns whose tallest is lowest (the leftmost of equals).
    int first = 0;
    int lowest = -1;
    for (int c = 0; c + span <= columns; ++c) {
      const int top = *std::max_element(filled.begin() + c, filled.begin() + c + span);
      if (lowest < 0 || top < lowest) {
        lowest = top;
        first = c;
      }
    }
    const auto from = filled.begin() + first;
    const bool anyStarted = std::any_of(started.begin() + first, started.begin() + first + span,
                                        [](bool s) { return s; });
    // The row gap is added only when a covered column already holds an item, so first items start
    // at 0.
    const int top = lowest + (anyStarted ? rowGap : 0);
    const int height = std::max(0, heights[i]);
    out.items.push_back(
        {first * (columnWidth + columnGap), top, masonrySpanWidth(columnWidth, span, columnGap), height});
    std::fill(from, from + span, top + height);
    std::fill(started.begin() + first, started.begin() + first + span, true);
  }
  out.height = *std::max_element(filled.begin(), filled.end());
  if (bottomUp) {
    for (MasonryRect& r : out.items) r.y = out.height - r.y - r.height;
  }
  return out;
}
