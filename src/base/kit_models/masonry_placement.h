// Where the items of a masonry grid go, without any widget code.
//
// Columns share the width equally, `columnGap` apart. Items are taken in order and each goes to
// the column that is shortest at that moment (the leftmost of equally short ones), `rowGap` below
// the item before it in that column. An item may span several adjacent columns: it goes where the
// tallest of those columns is lowest, below all of them. Bottom-up placement mirrors the result
// vertically: the first item of a column sits at the bottom edge and each next one above it, so
// that a single column reads from the bottom upwards.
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
// The width of an item spanning `span` columns of `columnWidth` (the gaps between them included).
int masonrySpanWidth(int columnWidth, int span, int columnGap);

// Places items of the given heights (measured at their width: the column width, or the span
// width of an item spanning columns) in `columns` columns; a column count below 1 counts as 1.
// `spans` gives an item's column count (missing, or below 1: one column; at most all columns).
MasonryPlacement placeMasonry(int width, int columns, const std::vector<int>& heights, int columnGap,
                              int rowGap, bool bottomUp, const std::vector<int>& spans = {});
