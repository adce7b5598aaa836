#include "base/kit_models/masonry_placement.h"

#include <algorithm>

int masonryColumnWidth(int width, int columns, int columnGap) {
  columns = std::max(1, columns);
  return std::max(0, (width - (columns - 1) * columnGap) / columns);
}

MasonryPlacement placeMasonry(int width, int columns, const std::vector<int>& heights, int columnGap,
                              int rowGap, bool bottomUp) {
  columns = std::max(1, columns);
  const int columnWidth = masonryColumnWidth(width, columns, columnGap);
  // The running height of each column, and whether it holds an item yet (the gap goes between
  // items only).
  std::vector<int> filled(static_cast<std::size_t>(columns), 0);
  std::vector<bool> started(static_cast<std::size_t>(columns), false);
  MasonryPlacement out;
  out.items.reserve(heights.size());
  for (const int h : heights) {
    const auto shortest =
        static_cast<std::size_t>(std::min_element(filled.begin(), filled.end()) - filled.begin());
    const int top = filled[shortest] + (started[shortest] ? rowGap : 0);
    const int height = std::max(0, h);
    out.items.push_back({static_cast<int>(shortest) * (columnWidth + columnGap), top, columnWidth, height});
    filled[shortest] = top + height;
    started[shortest] = true;
  }
  out.height = *std::max_element(filled.begin(), filled.end());
  if (bottomUp) {
    for (MasonryRect& r : out.items) r.y = out.height - r.y - r.height;
  }
  return out;
}
