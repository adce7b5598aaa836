// The floor switcher of the map: up to three stacked buttons in an 80 × 89 box, "1" at the top.
// Pressing a floor, or dragging vertically onto one, reports it when it is not the current floor.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>

class MapLayerWidget : public QWidget {
  Q_OBJECT

 public:
  MapLayerWidget(std::function<void(int floor)> onChanged, int current, int count, QWidget* parent = nullptr);

  // The floor under vertical position y of the box.
  int globalToIndex(double y) const;

  QSize sizeHint() const override { return {80, 89}; }

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;

 private:
  void choose(double y);

  std::function<void(int)> onChanged_;
  int current_;
  int count_;
};
