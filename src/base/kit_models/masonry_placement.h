// Where the items of a masonry grid go, without any widget code.
//
// Columns share the width equally, `columnGap` apart. Items are taken in order and each goes to
// the column that is shortest at that moment (the leftmost of equally short ones), `rowGap` below
// the item before it in that column. Bottom-up placement mirrors the result vertically: the
// first item of a column sits at the bottom edge and each next one above it, so that a single
// column reads from the bottom upwards.
#pragma once

#include <vector>

struct MasonryRect {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
  friend bool operator==(const MasonryRect&, const MasonryRect&) = default;
};

struct MasonryPlacement {
  // One per item, in item order.
  std::vector<MasonryRect> items;
  // The height of the tallest column.
  int height = 0;
};

// The width each of `columns` columns gets in `width`, `columnGap` apart (never below 0).
int masonryColumnWidth(int width, int columns, int columnGap);

// Places items of the given heights (measured at masonryColumnWidth) in `columns` columns; a
// column count below 1 counts as 1.
MasonryPlacement placeMasonry(int width, int columns, const std::vector<int>& heights, int columnGap,
                              int rowGap, bool bottomUp);
