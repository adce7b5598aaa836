/*
 * Tests of GridCells and SliverCustomGridDelegate. prepareIndices(extent) picks a column count
 * from the extent and the item width. In item and grouped modes it also builds a flat list of cell
 * codes, read line by line: non-negative codes are item indices, and negative codes fill header
 * lines and the ends of lines. lineOf and line look codes up by line. In fixed mode only rows and
 * columns are counted.
 */
#include <gtest/gtest.h>

#include <vector>

#include "base/kit_models/grid_cells.h"
#include "base/kit_models/sliver_custom_grid_delegate.h"

namespace {

using CellCodes = std::vector<int>;

TEST(GridCells, ColumnsFollowTheExtent) {
  struct Case {
    double extent;
    int columns;
  } cases[] = {{500, 1}, {520, 2}, {100, 1}, {780, 3}, {0, 1}};
  for (const Case& c : cases) {
    // With items 260 wide, the column count is the whole number of items that fit, but at least
    // one: 520 gives 2, 780 gives 3, and 500, 100 and 0 each give 1.
    GridCells cells = GridCells::items(4, 260);
    cells.prepareIndices(c.extent);
    EXPECT_EQ(cells.columns(), c.columns) << "extent " << c.extent;
  }
}

// In these cases a group line is a header code followed by -2, and items are numbered on across
// groups. Group 5 gives header -8 and group 9 gives -12. A line not filled by items ends in -1.
TEST(GridCells, CodesRowsAndLines) {
  struct Case {
    const char* name;
    GridCells cells;
    CellCodes codes;
    int rows;
  } cases[] = {
      {"7 items fill the last line", GridCells::items(7, 100), {0, 1, 2, 3, 4, 5, 6, -1, -1}, 3},
      {"6 items fill exactly", GridCells::items(6, 100), {0, 1, 2, 3, 4, 5}, 2},
      {"no items", GridCells::items(0, 100), {}, 0},
      {"two groups",
       GridCells::grouped({{5, 2}, {9, 4}}, 100),
       {-8, -2, -2, 0, 1, -1, -12, -2, -2, 2, 3, 4, 5, -1, -1},
       5},
      {"an empty group shows only its header",
       GridCells::grouped({{0, 0}, {1, 2}}, 100),
       {-3, -2, -2, -4, -2, -2, 0, 1, -1},
       3},
      {"group id -1 shows no header", GridCells::grouped({{-1, 0}}, 100), {-2, -2, -2}, 1},
  };
  for (Case& c : cases) {
    // An extent of 300 with items 100 wide gives three columns in every case.
    c.cells.prepareIndices(300);  // 3 columns
    EXPECT_EQ(c.cells.columns(), 3) << c.name;
    EXPECT_EQ(c.cells.cells(), c.codes) << c.name;
    EXPECT_EQ(c.cells.rows(), c.rows) << c.name;
  }
}

TEST(GridCells, LineOfACode) {
  GridCells cells = GridCells::grouped({{5, 2}, {9, 4}}, 100);
  cells.prepareIndices(300);
  struct Case {
    int code;
    int line;
  } cases[] = {{5, 4}, {-12, 2}, {-8, 0}, {0, 1}, {2, 3}, {6, -1}, {-13, -1}};
  for (const Case& c : cases) EXPECT_EQ(cells.lineOf(c.code), c.line) << "code " << c.code;
  EXPECT_EQ(cells.line(3).size(), 3u);
  EXPECT_EQ(cells.line(3).front(), 2);
}

TEST(GridCells, FixedModeCountsRowsOnly) {
  GridCells cells = GridCells::fixed(5, 100);
  cells.prepareIndices(200);
  EXPECT_EQ(cells.columns(), 2);
  // Five items at two per row need three rows.
  EXPECT_EQ(cells.rows(), 3);
  EXPECT_TRUE(cells.cells().empty());
}

TEST(GridCells, RefreshRecomputesForNewContent) {
  GridCells cells = GridCells::items(7, 100);
  cells.prepareIndices(300);
  // Grouped as one group of one item, only item 0 shows, under header -3, even though the item
  // count was 7.
  cells.setGroups({{0, 1}});
  cells.prepareIndices(200);
  EXPECT_EQ(cells.cells(), (CellCodes{-3, -2, 0, -1}));
  // After setItemCount, the next layout has no group headers: just items 0 and 1.
  cells.setItemCount(2);
  cells.prepareIndices(200);
  EXPECT_EQ(cells.cells(), (CellCodes{0, 1}));
}

// The extent 304 holds three 100-wide tiles with 2 between them, so both strides are 102.
TEST(GridCells, SliverLayoutOfFixedHeightTiles) {
  const SliverCustomGridDelegate delegate(3, 100);
  struct Case {
    AxisDirection cross;
    bool reversed;
    double firstTileOffset;  // cross offset of tile 0
  } cases[] = {{AxisDirection::Right, false, 0},
               {AxisDirection::Down, false, 0},
               {AxisDirection::Left, true, 204},
               {AxisDirection::Up, true, 204}};
  for (const Case& c : cases) {
    const SliverGridTileLayout l = delegate.getLayout(304, c.cross);
    EXPECT_DOUBLE_EQ(l.childCrossAxisExtent, 100);
    EXPECT_DOUBLE_EQ(l.crossAxisStride, 102);
    EXPECT_DOUBLE_EQ(l.mainAxisStride, 102);
    EXPECT_DOUBLE_EQ(l.childMainAxisExtent, 100);
    EXPECT_EQ(l.reverseCrossAxis, c.reversed);
    // Reversed cross axes (Left, Up) put tile 0 at 204, two strides in, and tile 2 at 0.
    EXPECT_DOUBLE_EQ(l.geometryForChildIndex(0).crossAxisOffset, c.firstTileOffset);
    EXPECT_DOUBLE_EQ(l.geometryForChildIndex(2).crossAxisOffset, 204 - c.firstTileOffset);
    // Tile 4 is in row 1 (4 / 3), so it starts at 102. Five children fill two rows, ending at 102
    // + 100 = 202.
    EXPECT_DOUBLE_EQ(l.geometryForChildIndex(4).scrollOffset, 102);
    EXPECT_DOUBLE_EQ(l.maxScrollOffset(4), 202);
  }
}

}  // namespace
