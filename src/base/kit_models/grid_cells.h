// The cell codes of a responsive grid, without any widget code.
//
// A grid picks its number of columns from the extent across its scrolling axis and a nominal cell
// width, then lists its cells in reading order as integer codes:
//   i >= 0   item i
//   -1       filler: an empty cell that takes an equal share of its line
//   -2       placeholder: an empty cell of no extent
//   <= -3    header of group g = -code - 3, alone on its line
// Lines are `columns` codes each; every line begins with an item or a header.
#pragma once

#include <span>
#include <vector>

class GridCells {
 public:
  static constexpr int kFiller = -1;
  static constexpr int kPlaceholder = -2;
  static constexpr int headerCode(int groupId) { return -3 - groupId; }
  static constexpr int groupOfHeader(int code) { return -code - 3; }
  static constexpr bool isHeader(int code) { return code <= -3; }
  static constexpr bool isItem(int code) { return code >= 0; }

  struct Group {
    int id = 0;
    int count = 0;
  };

  // Fixed table of `childCount` ready-made views: only columns and rows, no codes.
  static GridCells fixed(int childCount, double width);
  // Builder mode: items 0 .. itemCount - 1.
  static GridCells items(int itemCount, double width);
  // Builder mode in groups, in display order; items are numbered on across groups.
  static GridCells grouped(std::vector<Group> groups, double width);

  // Recomputes columns, codes and rows for the extent across the scrolling axis.
  void prepareIndices(double extent);

  // Owner refreshes: new content, same nominal width. Call prepareIndices afterwards.
  void setItemCount(int itemCount);
  // A new nominal width (content that needs wider cells). Call prepareIndices afterwards.
  void setWidth(double width) { width_ = width; }
  void setGroups(std::vector<Group> groups);

  bool isFixed() const { return mode_ == Mode::Fixed; }
  // Items without groups, and how many (builder mode).
  bool isItemList() const { return mode_ == Mode::Items; }
  int itemCount() const { return count_; }
  int columns() const { return columns_; }
  int rows() const { return rows_; }
  double width() const { return width_; }
  const std::vector<int>& cells() const { return cells_; }
  // The codes of line r (builder mode).
  std::span<const int> line(int r) const {
    return std::span<const int>(cells_).subspan(static_cast<size_t>(r) * columns_, columns_);
  }
  // The line holding the first cell with this code, or -1 when no cell has it.
  int lineOf(int code) const;

  // Column count for an extent: floor(extent / width), at least 1.
  static int columnsFor(double extent, double width);

 private:
  enum class Mode { Fixed, Items, Groups };
  GridCells(Mode mode, double width) : mode_(mode), width_(width) {}

  Mode mode_;
  double width_;
  int count_ = 0;  // children (fixed) or items (no groups)
  std::vector<Group> groups_;
  std::vector<int> cells_;
  int columns_ = 1;
  int rows_ = 0;
};
