// Masonry placement: the shortest column takes the next item, gaps between items only, items
// spanning columns, and the bottom-up mirror that makes a single column read upwards.
#include <gtest/gtest.h>

#include "base/kit_models/masonry_placement.h"

namespace {

using R = MasonryRect;

// Rects are read as x, y, width, height. The height expected is that of the tallest column, with
// no gap after its last item.
struct MasonryCase {
  const char* name;
  int width;
  int columns;
  std::vector<int> heights;
  int columnGap;
  int rowGap;
  bool bottomUp;
  std::vector<MasonryRect> expected;
  int height;
};

TEST(MasonryPlacement, ShortestColumnGapsAndBottomUp) {
  // One column top-down: 10 + 5 + 20 + 5 + 30 = 70. Bottom-up flips each rect within that height,
  // so the first item moves to y = 70 - 0 - 10 = 60. With two columns, after the 50 item the right
  // column stays shorter, so it takes all three 10s.
  const std::vector<MasonryCase> cases = {
      {"one column top-down",
       100,
       1,
       {10, 20, 30},
       5,
       5,
       false,
       {R{0, 0, 100, 10}, R{0, 15, 100, 20}, R{0, 40, 100, 30}},
       70},
      {"one column bottom-up: first item lowest",
       100,
       1,
       {10, 20, 30},
       5,
       5,
       true,
       {R{0, 60, 100, 10}, R{0, 35, 100, 20}, R{0, 0, 100, 30}},
       70},
      // 205 wide, gap 5: columns of 100 at x 0 and 105.
      {"two columns: each next item in the shorter column",
       205,
       2,
       {50, 10, 10, 10},
       5,
       5,
       false,
       {R{0, 0, 100, 50}, R{105, 0, 100, 10}, R{105, 15, 100, 10}, R{105, 30, 100, 10}},
       50},
      {"equally short columns: the leftmost",
       205,
       2,
       {10, 10, 10},
       5,
       5,
       false,
       {R{0, 0, 100, 10}, R{105, 0, 100, 10}, R{0, 15, 100, 10}},
       25},
      {"gaps as given: 10 across, none down",
       210,
       2,
       {10, 10, 10},
       10,
       0,
       false,
       {R{0, 0, 100, 10}, R{110, 0, 100, 10}, R{0, 10, 100, 10}},
       20},
      {"no column count counts as one", 50, 0, {10}, 5, 5, false, {R{0, 0, 50, 10}}, 10},
      {"no items", 100, 3, {}, 5, 5, true, {}, 0},
  };
  for (const MasonryCase& c : cases) {
    SCOPED_TRACE(c.name);
    const MasonryPlacement placed =
        placeMasonry(c.width, c.columns, c.heights, c.columnGap, c.rowGap, c.bottomUp);
    // Comparing whole vectors needs MasonryRect to support ==.
    EXPECT_EQ(placed.items, c.expected);
    EXPECT_EQ(placed.height, c.height);
  }
}

// A span takes the adjacent columns whose tallest bottom is lowest, starts below that bottom plus
// the gap, and grows all of them to its end.
TEST(MasonryPlacement, SpanningItemsTakeAdjacentColumnsBelowTheTallestOfThem) {
  // 310 wide, gap 5, three columns of 100 at x 0, 105 and 210.
  struct SpanCase {
    const char* name;
    std::vector<int> heights;
    std::vector<int> spans;
    std::vector<MasonryRect> expected;
    int height;
  };
  // Second case: after three items the columns end at 45, 15 and 35. Columns 0 and 1 would start
  // at 45, columns 1 and 2 at 35, so the span goes at x 105, y 35, 205 wide, and ends at 55. A
  // span of 5 is held to 3 columns, 310 wide.
  const std::vector<SpanCase> cases = {
      {"a first item over two columns, the rest beside and below it",
       {50, 10, 10, 10},
       {2},
       {R{0, 0, 205, 50}, R{210, 0, 100, 10}, R{210, 15, 100, 10}, R{210, 30, 100, 10}},
       50},
      {"a spanning item goes where its columns' tallest is lowest",
       {40, 10, 30, 20},
       {1, 1, 1, 2},
       {R{0, 0, 100, 40}, R{105, 0, 100, 10}, R{210, 0, 100, 30}, R{105, 35, 205, 20}},
       55},
      {"a span wider than the grid takes every column", {10, 10}, {5}, {R{0, 0, 310, 10}, R{0, 15, 100, 10}}, 25},
      {"a span below one counts as one", {10}, {0}, {R{0, 0, 100, 10}}, 10},
  };
  for (const SpanCase& c : cases) {
    SCOPED_TRACE(c.name);
    // The grid is 310 wide with 3 columns and gaps of 5, so each column is (310 - 2 * 5) / 3 =
    // 100.
    const MasonryPlacement placed = placeMasonry(310, 3, c.heights, 5, 5, false, c.spans);
    EXPECT_EQ(placed.items, c.expected);
    EXPECT_EQ(placed.height, c.height);
  }
  // Bottom-up mirrors spanning items too.
  const MasonryPlacement up = placeMasonry(310, 3, {50, 10}, 5, 5, true, {2});
  EXPECT_EQ(up.items, (std::vector<MasonryRect>{R{0, 0, 205, 50}, R{210, 40, 100, 10}}));
}

TEST(MasonryPlacement, ColumnWidthNeverBelowZero) {
  // (1280 - 2 * 5) / 3 = 423.33, kept as 423.
  EXPECT_EQ(masonryColumnWidth(1280, 3, 5), 423);
  // (4 - 10) / 3 is negative, so the result is held at 0.
  EXPECT_EQ(masonryColumnWidth(4, 3, 5), 0);
}

}  // namespace
