// A view that gives its child the whole width it gets, but never less than `minWidth`: in less
// room the child is laid out `minWidth` wide and drawn scaled down as a whole (never wrapped),
// and the view is only as high as the scaled child. The facility pages' offers and tables keep
// their drawing in a narrow drawer this way.
#pragma once

#include <QtWidgets/QWidget>

class FitBox;

class MinWidthFit : public QWidget {
  Q_OBJECT

 public:
  MinWidthFit(QWidget* child, int minWidth, QWidget* parent = nullptr);

  QWidget* child() const { return child_; }
  // The scale the child is drawn at when this view is `width` wide.
  qreal scaleAt(int width) const;

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override { return {0, 0}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  int layoutWidth(int width) const;
  int childHeight(int layoutWidth) const;

  QWidget* child_;
  FitBox* box_;
  int minWidth_;
};
