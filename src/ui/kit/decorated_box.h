// A box with a fill, a border (one colour or one per side) and rounded corners around a child.
#pragma once

#include <QtCore/QMargins>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include <array>
#include <optional>

struct BoxDecoration {
  QColor fill;  // invalid: no fill
  qreal borderWidth = 0;
  QColor borderColor;
  // Per-side border colours, top, right, bottom, left (a bevel); replaces borderColor.
  std::optional<std::array<QColor, 4>> sideColors;
  // Corner radii: top-left, top-right, bottom-right, bottom-left.
  std::array<qreal, 4> radii{0, 0, 0, 0};
  bool circle = false;

  static std::array<qreal, 4> all(qreal r) { return {r, r, r, r}; }
};

class QPainter;

class DecoratedBox : public QWidget {
  Q_OBJECT

 public:
  // The child (may be null) sits inside margin, border and padding.
  DecoratedBox(QWidget* child, const BoxDecoration& decoration, const QMargins& padding = {},
               const QMargins& margin = {}, QWidget* parent = nullptr);

  const BoxDecoration& decoration() const { return decoration_; }
  QWidget* child() const { return child_; }
  // The outline of the decorated area, in this view's coordinates.
  QPainterPath outline() const;

  // Paints `decoration` over `area` as a box of that area paints it (for views that draw boxes
  // among other things).
  static void paint(QPainter& painter, const QRectF& area, const BoxDecoration& decoration);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  QWidget* child_;
  BoxDecoration decoration_;
  QMargins margin_;
};
