// Regular tile layout of a grid sliver: a fixed column count, a fixed cell height and equal spacing.
// Plain geometry; the view that places tiles asks it where tile i goes.
#pragma once

enum class AxisDirection { Up, Right, Down, Left };

struct SliverGridGeometry {
  double scrollOffset = 0;     // leading edge along the scrolling axis
  double crossAxisOffset = 0;  // leading edge across it
  double mainAxisExtent = 0;
  double crossAxisExtent = 0;
};

struct SliverGridTileLayout {
  int crossAxisCount = 1;
  double mainAxisStride = 0;
  double crossAxisStride = 0;
  double childMainAxisExtent = 0;
  double childCrossAxisExtent = 0;
  bool reverseCrossAxis = false;

  SliverGridGeometry geometryForChildIndex(int index) const;
  // Extent along the scrolling axis of childCount tiles (no trailing spacing).
  double maxScrollOffset(int childCount) const;
};

class SliverCustomGridDelegate {
 public:
  SliverCustomGridDelegate(int crossAxisCount, double height, double mainAxisSpacing = 2,
                           double crossAxisSpacing = 2)
      : crossAxisCount_(crossAxisCount),
        height_(height),
        mainAxisSpacing_(mainAxisSpacing),
        crossAxisSpacing_(crossAxisSpacing) {}

  // Layout for the sliver's cross-axis extent; the cross axis runs reversed when it points up or left.
  SliverGridTileLayout getLayout(double crossAxisExtent, AxisDirection crossAxisDirection) const;

 private:
  int crossAxisCount_;
  double height_;
  double mainAxisSpacing_;
  double crossAxisSpacing_;
};
