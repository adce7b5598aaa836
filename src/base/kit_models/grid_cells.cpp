/*
 * Turns a grid mode, counts and a nominal width into a flat list of cell codes. prepareIndices
 * first picks the column count. It then lays out items padded with fillers to full lines, or, for
 * groups, a line of one header plus placeholders followed by that group's items and fillers.
 * lineOf then searches those codes. Fixed mode computes rows only and leaves the code list empty.
 */
#include "base/kit_models/grid_cells.h"

#include <cassert>
#include <cmath>

GridCells GridCells::fixed(int childCount, double width) {
  GridCells g(Mode::Fixed, width);
  g.count_ = childCount;
  return g;
}

GridCells GridCells::items(int itemCount, double width) {
  GridCells g(Mode::Items, width);
  g.count_ = itemCount;
  return g;
}

GridCells GridCells::grouped(std::vector<Group> groups, double width) {
  GridCells g(Mode::Groups, width);
  g.groups_ = std::move(groups);
  return g;
}

void GridCells::setItemCount(int itemCount) {
  mode_ = Mode::Items;
  count_ = itemCount;
  groups_.clear();
}

void GridCells::setGroups(std::vector<Group> groups) {
  mode_ = Mode::Groups;
  groups_ = std::move(groups);
}

int GridCells::columnsFor(double extent, double width) {
  // The grid is always placed where its cross extent is bounded; an unbounded extent is a caller
  // error, answered with one column rather than an undefined conversion.
  assert(std::isfinite(extent));
  const double q = std::floor(extent / width);
  // The negated test also catches NaN from a zero extent over a zero width, and a width wider than
  // the extent. The result is capped at 2^20 so the int conversion cannot overflow.
  if (!(q >= 1) || !std::isfinite(q)) return 1;
  constexpr double kMaxColumns = 1 << 20;
  return static_cast<int>(std::min(q, kMaxColumns));
}

void GridCells::prepareIndices(double extent) {
  columns_ = columnsFor(extent, width_);
  cells_.clear();
  const auto padToLine = [this] {
    const size_t rest = cells_.size() % columns_;
    if (rest != 0) cells_.insert(cells_.end(), columns_ - rest, kFiller);
  };
  switch (mode_) {
    case Mode::Fixed:
      // Ceiling division: 7 children in 3 columns give 3 rows.
      rows_ = (std::max(count_, 0) + columns_ - 1) / columns_;
      return;
    case Mode::Items: {
      const int n = std::max(count_, 0);
      cells_.reserve(static_cast<size_t>(n) + columns_);
      for (int i = 0; i < n; ++i) cells_.push_back(i);
      padToLine();
      break;
    }
    case Mode::Groups: {
      size_t total = 0;
      // Reserve bound per group: a header line plus at most one line of fillers, besides its
      // items.
      for (const Group& g : groups_) total += 2 * static_cast<size_t>(columns_) + std::max(g.count, 0);
      cells_.reserve(total);
      int n = 0;
      for (const Group& g : groups_) {
        cells_.push_back(headerCode(g.id));
        cells_.insert(cells_.end(), columns_ - 1, kPlaceholder);
        for (int i = 0; i < g.count; ++i) cells_.push_back(n + i);
        n += std::max(g.count, 0);
        padToLine();
      }
      break;
    }
  }
  rows_ = static_cast<int>(cells_.size() / columns_);
}

int GridCells::lineOf(int code) const {
  for (size_t p = 0; p < cells_.size(); ++p) {
    if (cells_[p] == code) return static_cast<int>(p / columns_);
  }
  return -1;
}
