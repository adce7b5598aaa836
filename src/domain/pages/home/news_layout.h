// How the home tab lays out its news: the reply's first items in a row of big tiles, the next in a
// row of middle tiles, the rest as a list-like grid of small ones.
//
// Column counts follow the window's width class (xs … xl, as the shell's responsive host classes
// widths); picture heights follow the window's own width, so 16:9 pictures share that width. Plain
// numbers, no view: the grid places its tiles with these and tests check them without a display.
#pragma once

namespace news_layout {

// Columns of the three tiers.
struct Columns {
  int big = 1;
  int middle = 1;
  int small = 1;
};

// How many items each tier holds.
struct Tiers {
  int big = 0;
  int middle = 0;
  int small = 0;
};

// Picture and tile heights in logical pixels.
struct Heights {
  double bigImage = 0;
  double middleImage = 0;
  double bigTile = 0;
  double middleTile = 0;
  double smallTile = 0;
};

// Below the picture a tile holds the category, the title and the date in this height; a small tile
// is only that.
inline constexpr double kTextHeight = 140;
// Between tiles in both directions, and above and below each tier's grid.
inline constexpr double kGap = 2;
// Height over width of the pictures.
inline constexpr double kPictureAspect = 0.5625;

// The columns of width class `widthClass`: 0 xs, 1 sm, 2 md, 3 lg, 4 xl (clamped).
Columns columnsFor(int widthClass);
// The first min(N, big) items are big, the next min(N − big, middle) middle, the rest small.
Tiers tiersFor(int count, const Columns& columns);
// Heights for a window `windowWidth` wide.
Heights heightsFor(double windowWidth, const Columns& columns);
// The height of one tier's grid: its rows of tiles with the gaps between them and the gap above
// and below; 0 for a tier without items.
double gridHeight(int items, int columns, double tileHeight);

}  // namespace news_layout
