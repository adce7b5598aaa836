// The red box with both diagonals that stands for an address no page answers.
#pragma once

#include <QtWidgets/QWidget>

class RedPlaceholder : public QWidget {
 public:
  explicit RedPlaceholder(QWidget* parent = nullptr);
  // 400 × 400 when its surroundings leave the size open.
  QSize sizeHint() const override { return {400, 400}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
};
