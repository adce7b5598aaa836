// The version rows' spinner while a check or a download runs: rings that grow from the centre and
// fade, a new one every half period. Animates only while visible.
#pragma once

#include "ui/shell/spinners.h"

class RippleSpinner : public AnimatedIndicator {
 public:
  RippleSpinner(QColor color, int size, qreal lineWidth, int periodMs, QWidget* parent = nullptr);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  qreal lineWidth_;
};
