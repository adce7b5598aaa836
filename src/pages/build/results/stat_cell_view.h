// One figure of a result card's stats block (a resistance, free slots of one size, defence):
// its framed icon and its value, painted by one view. It sizes itself as the block lays its
// cells out: 40 to 50 wide, the icon's 24 pixels high at least.
#pragma once

#include <QtGui/QFont>
#include <QtGui/QImage>
#include <QtWidgets/QWidget>

class QPainter;

class StatCellView : public QWidget {
  Q_OBJECT

 public:
  // `icon` may be null: the cell keeps the icon's room empty.
  StatCellView(const QImage& icon, const QString& value, QWidget* parent = nullptr);

  const QString& value() const { return value_; }

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  // Draws the cell at this view's size.
  void paintCell(QPainter& painter);

  QImage icon_;
  QString value_;
  QFont font_;
  QColor colour_;
  QSizeF textSize_;
};
