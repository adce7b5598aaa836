// A view shown at its own (nominal) size, scaled down, never up, to the width it is given, and
// only as high as it then needs: the editor's summary tables and card preview, and the share
// dialog's card, keep their drawing at every column width.
#pragma once

#include <QtWidgets/QWidget>

class FitBox;

class FitToWidth : public QWidget {
  Q_OBJECT

 public:
  // `child` at `nominal` size; with `upscale` it also grows past it (the card preview).
  FitToWidth(QWidget* child, QSize nominal, bool upscale = false, QWidget* parent = nullptr);

  QWidget* child() const { return child_; }
  qreal scaleAt(int width) const;

  QSize sizeHint() const override { return nominal_; }
  QSize minimumSizeHint() const override { return {0, 0}; }
  bool hasHeightForWidth() const override { return true; }
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  QWidget* child_;
  FitBox* box_;
  QSize nominal_;
  bool upscale_;
};
