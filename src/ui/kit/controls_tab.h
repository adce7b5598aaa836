// A tab-shaped caption: a coloured box whose top-right corner is cut by a slope 10 wide.
#pragma once

#include <QtGui/QColor>
#include <QtGui/QPainterPath>
#include <QtWidgets/QWidget>

// The clip shape of `CustomTab`.
class TabClipper {
 public:
  // (0, 0) → (0, h) → (w, h) → (w − 10, 0), closed.
  static QPainterPath getClip(const QSizeF& size);
};

class CustomTab : public QWidget {
  Q_OBJECT

 public:
  // `child` takes the whole width of the tab, centred vertically.
  CustomTab(QWidget* child, const QColor& color, QWidget* parent = nullptr);

  QColor color() const { return color_; }
  QWidget* child() const { return child_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* child_;
  QColor color_;
};
