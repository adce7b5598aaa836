// One figure of a result card's stats block (a resistance, free slots of one size, defence): its
// framed icon and its value. The card measures it as the block lays its cells out (40 to 50
// wide, the icon's 24 pixels high at least) and paints it into the cell's rectangle.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QFont>
#include <QtGui/QImage>

class QPainter;

class StatCellPicture {
 public:
  static constexpr int kMinimumWidth = 40;
  static constexpr int kMaximumWidth = 50;

  // `icon` may be null: the cell keeps the icon's room empty.
  StatCellPicture(const QImage& icon, const QString& value);

  const QString& value() const { return value_; }

  QSize sizeHint() const;
  QSize minimumSizeHint() const;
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
