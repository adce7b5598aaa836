// One figure of a result card's stats block (a resistance, free slots of one size, defence): its
// framed icon and its value. The card measures it as the block lays its cells out (between the
// style's least and greatest width, wider when the value needs it, as high as the icon at least) and paints
// it into the cell's rectangle. The value is always drawn whole: in a cell too narrow for both, the icon
// gives way.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>

class QPainter;

class StatCellPicture {
 public:
  // `icon` may be null: the cell keeps the icon's room empty.
  StatCellPicture(const QImage& icon, const QString& value);

  const QString& value() const { return value_; }

  // The icon and the value side by side.
  QSize sizeHint() const;
  // The value alone.
  QSize minimumSizeHint() const;
  // The narrowest and widest the cell is laid out: the style's least and greatest width, or as wide
  // as its size hint.
  int minimumWidth() const;
  int maximumWidth() const;
  // Whether the icon shows in a cell `width` wide.
  bool showsIcon(int width) const;
  // The width the value is drawn at, and the room it has in a cell `width` wide.
  int valueWidth() const { return textSize_.width(); }
  int valueRoom(int width) const;
  // Paints the cell over `area`; the finished picture is shared by every card.
  void paint(QPainter& painter, const QRect& area) const;

 private:
  // Draws the cell at `size` from the origin.
  void paintCell(QPainter& painter, QSize size) const;

  QImage icon_;
  QString value_;
  QFont font_;
  QColor colour_;
  QSize textSize_;
};
