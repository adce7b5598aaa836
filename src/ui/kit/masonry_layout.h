// A masonry grid as a Qt layout: columns of equal width, each next item in the column that is
// shortest at that moment, so cards of different heights pack without gaps of a row grid.
//
// The column count and both gaps are set by the owner (the search page follows the window's
// width class; the build editor and the wiki put 10 between columns and none between rows).
// Items are measured at the column width (height for width when they have one). Bottom-up
// placement stacks each column from the bottom edge upwards and keeps the stack at the bottom
// of a taller box: a single column then reads upwards, its first item lowest. An item may span
// several columns (the search page's skills card, on a wide window). Hidden widgets take no
// place. The placement itself is placeMasonry (masonry_placement.h).
#pragma once

#include <QtWidgets/QLayout>

#include <vector>

#include "base/kit_models/masonry_placement.h"

class MasonryLayout : public QLayout {
  Q_OBJECT

 public:
  explicit MasonryLayout(QWidget* parent = nullptr);
  MasonryLayout(int columns, int columnGap, int rowGap, QWidget* parent = nullptr);
  ~MasonryLayout() override;

  void setColumns(int columns);
  int columns() const { return columns_; }
  void setGaps(int columnGap, int rowGap);
  int columnGap() const { return columnGap_; }
  int rowGap() const { return rowGap_; }
  void setBottomUp(bool bottomUp);
  bool bottomUp() const { return bottomUp_; }
  // How many columns the item of `widget` spans (1 unless set; at most the column count).
  void setSpan(QWidget* widget, int span);
  int span(QWidget* widget) const;

  // The placement of the shown items in a box `width` wide (relative to the contents rectangle).
  MasonryPlacement placement(int width) const;

  void addItem(QLayoutItem* item) override;
  int count() const override { return static_cast<int>(items_.size()); }
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override { return {}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  void setGeometry(const QRect& rect) override;
  void invalidate() override;

 private:
  // The items that take a place (hidden widgets do not), in order, with their spans.
  std::vector<QLayoutItem*> shownItems(std::vector<int>* spans = nullptr) const;

  std::vector<QLayoutItem*> items_;
  std::vector<int> spans_;  // one per item
  int columns_ = 1;
  int columnGap_ = 0;
  int rowGap_ = 0;
  bool bottomUp_ = false;
  // The last height for width asked, kept until the layout is invalidated.
  mutable int cachedWidth_ = -1;
  mutable int cachedHeight_ = 0;
};
