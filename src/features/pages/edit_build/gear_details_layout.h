// What stands under a gear row's name line in the build editor: its pieces side by side (the
// attribute column and the decorations, or the decorations and the artian bar), each as wide as it
// asks but the widening one (the decorations), which takes the rest of the width. When that rest is
// narrower than the widening piece needs for its names to show whole, the pieces stand under each
// other instead, in the same order, the widening one as wide as the row, and the row grows to hold
// them. Each piece is as tall as it needs at its width, from the top.
#pragma once

#include <QtWidgets/QLayout>

#include <vector>

class GearDetailsLayout : public QLayout {
 public:
  explicit GearDetailsLayout(int spacing);
  ~GearDetailsLayout() override;

  // A piece as wide as its size hint (at most the row's width).
  void addFixed(QWidget* view);
  // The piece that takes the rest of the width; `leastWidth` is the narrowest width it shows
  // whole in. One at most.
  void addWidening(QWidget* view, int leastWidth);
  // Whether the pieces stand side by side at `width` (else under each other).
  bool sideBySideAt(int width) const;

  void addItem(QLayoutItem* item) override;  // as a fixed piece
  int count() const override;
  QLayoutItem* itemAt(int index) const override;
  QLayoutItem* takeAt(int index) override;
  Qt::Orientations expandingDirections() const override;
  QSize sizeHint() const override;
  QSize minimumSize() const override;
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;
  void setGeometry(const QRect& rect) override;
  void invalidate() override;

 private:
  struct Piece {
    QLayoutItem* item;
    bool widening;
    int leastWidth;
  };

  // Places the shown pieces in `area` (only measures without `place`); returns their height.
  int arrange(const QRect& area, bool place) const;

  std::vector<Piece> pieces_;
  mutable std::pair<int, int> heightFor_{-1, 0};  // the last width asked for, and its height
};
