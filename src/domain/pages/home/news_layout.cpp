/*
 * Computes the news layout as plain numbers. A fixed table maps the width class to column counts,
 * items fill the big tier and then the middle one, and picture heights come from the window width
 * divided by the tier's columns.
 */
#include "domain/pages/home/news_layout.h"

#include <algorithm>
#include <array>

#include "base/kit_models/sliver_custom_grid_delegate.h"

namespace news_layout {

Columns columnsFor(int widthClass) {
  // Entries are {big, middle, small}; for example, class 2 (md) gives 3 big, 5 middle and 2 small
  // columns.
  static constexpr std::array<Columns, 5> kTable = {{{1, 2, 1}, {2, 3, 2}, {3, 5, 2}, {4, 7, 3}, {5, 8, 4}}};
  return kTable[static_cast<std::size_t>(std::clamp(widthClass, 0, 4))];
}

Tiers tiersFor(int count, const Columns& columns) {
  Tiers tiers;
  const int n = std::max(count, 0);
  tiers.big = std::min(n, columns.big);
  tiers.middle = std::min(n - tiers.big, columns.middle);
  tiers.small = n - tiers.big - tiers.middle;
  return tiers;
}

Heights heightsFor(double windowWidth, const Columns& columns) {
  Heights h;
  // For example, a window 1200 wide with 3 big columns gives 0.5625 × 1200 / 3 = 225 for the
  // picture and 365 for the tile.
  h.bigImage = kPictureAspect * windowWidth / columns.big;
  h.middleImage = kPictureAspect * windowWidth / columns.middle;
  h.bigTile = h.bigImage + kTextHeight;
  h.middleTile = h.middleImage + kTextHeight;
  h.smallTile = kTextHeight;
  return h;
}

double gridHeight(int items, int columns, double tileHeight) {
  if (items <= 0) return 0;
  const SliverGridTileLayout layout =
      SliverCustomGridDelegate(columns, tileHeight, kGap, kGap).getLayout(0, AxisDirection::Right);
  // The delegate's extent for the rows of tiles and the gaps between them, plus one gap above and
  // one below.
  return layout.maxScrollOffset(items) + 2 * kGap;
}

}  // namespace news_layout
