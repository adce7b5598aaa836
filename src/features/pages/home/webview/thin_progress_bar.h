// An indeterminate progress line along the top edge of a view: a segment that runs across while
// it is shown.
#pragma once

#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QColor>
#include <QtWidgets/QWidget>

#include "ui/kit/theme_home_metrics.h"

class ThinProgressBar : public QWidget {
 public:
  using Style = ThinProgressBarStyle;

  explicit ThinProgressBar(const Style& style, QWidget* parent = nullptr);
  const Style& style() const { return style_; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void showEvent(QShowEvent* event) override;
  void hideEvent(QHideEvent* event) override;

 private:
  Style style_;
  QTimer tick_;
  QElapsedTimer clock_;
};
