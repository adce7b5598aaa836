/*
 * Turns a column count, cell height and spacings into a tile layout that places tile i by its row
 * and column and measures the scrolled extent of n tiles.
 */
#include "base/kit_models/sliver_custom_grid_delegate.h"

#include <algorithm>

SliverGridTileLayout SliverCustomGridDelegate::getLayout(double crossAxisExtent,
                                                         AxisDirection crossAxisDirection) const {
  SliverGridTileLayout l;
  // At least one column, so the divisions here and in the layout never divide by zero.
  l.crossAxisCount = std::max(crossAxisCount_, 1);
  const double usable = crossAxisExtent - crossAxisSpacing_ * (l.crossAxisCount - 1);
  // Extent 100, 3 columns, spacing 2: usable 96, tiles 32 wide, stride 34.
  l.childCrossAxisExtent = std::max(usable, 0.0) / l.crossAxisCount;
  l.crossAxisStride = l.childCrossAxisExtent + crossAxisSpacing_;
  l.childMainAxisExtent = height_;
  l.mainAxisStride = height_ + mainAxisSpacing_;
  l.reverseCrossAxis = crossAxisDirection == AxisDirection::Up || crossAxisDirection == AxisDirection::Left;
  return l;
}

SliverGridGeometry SliverGridTileLayout::geometryForChildIndex(int index) const {
  const int column = index % crossAxisCount;
  const double start = column * crossAxisStride;
  SliverGridGeometry g;
  g.scrollOffset = (index / crossAxisCount) * mainAxisStride;
  // Reversed, column 0 sits at the far end: the spacing stays between tiles, not at the edge.
  g.crossAxisOffset = reverseCrossAxis ? crossAxisCount * crossAxisStride - start - childCrossAxisExtent -
                                             (crossAxisStride - childCrossAxisExtent)
                                       : start;
  g.mainAxisExtent = childMainAxisExtent;
  g.crossAxisExtent = childCrossAxisExtent;
  return g;
}

double SliverGridTileLayout::maxScrollOffset(int childCount) const {
  if (childCount <= 0) return 0;
  // Rows are rounded up: 7 tiles in 3 columns make 3 rows, and with height 50 and spacing 2 the
  // extent is 3 × 52 − 2 = 154.
  const int lines = (childCount + crossAxisCount - 1) / crossAxisCount;
  return lines * mainAxisStride - (mainAxisStride - childMainAxisExtent);
}
