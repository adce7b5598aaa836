// Layers on top of each other, each filling the box or aligned in it; later layers on top.
#pragma once

#include <QtCore/QMargins>
#include <QtWidgets/QWidget>

#include <vector>

class StackBox : public QWidget {
  Q_OBJECT

 public:
  explicit StackBox(QWidget* parent = nullptr);

  // No alignment: the layer fills the box (minus `margins`) up to its maximum size, from the
  // top left corner, and is measured at that width. With one: along each axis the
  // alignment names, the layer keeps its size hint (bounded by the box) and is placed by it;
  // along an axis it does not name, the layer fills the box.
  StackBox* addLayer(QWidget* layer, Qt::Alignment alignment = {}, const QMargins& margins = {});
  // A layer that fills the box but does not count for the box's size (a stretched background).
  StackBox* addBackground(QWidget* layer, const QMargins& margins = {});

  QSize sizeHint() const override;
  QSize minimumSizeHint() const override;
  bool hasHeightForWidth() const override;
  int heightForWidth(int width) const override;

 protected:
  void resizeEvent(QResizeEvent* event) override;
  bool event(QEvent* event) override;

 private:
  struct Layer {
    QWidget* widget;
    Qt::Alignment alignment;
    QMargins margins;
    bool sized = true;
  };
  void place();
  std::vector<Layer> layers_;
};

// Layers placed at fixed rectangles of a nominal box, the whole scaled to fit the view (up or
// down, keeping proportions, centred). Layers may lie partly outside the nominal box; the scale
// then fits their union, so nothing is cut off.
class LayerBox : public QWidget {
  Q_OBJECT

 public:
  LayerBox(const QSizeF& nominal, const QSize& preferred, QWidget* parent = nullptr);
  LayerBox* addLayer(QWidget* layer, const QRectF& nominalRect);
  QSize sizeHint() const override { return preferred_; }
  QSize minimumSizeHint() const override { return {0, 0}; }
  // The nominal rectangle of the layer `widget`, for tests.
  QRectF nominalRectOf(const QWidget* widget) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void place();
  QSizeF nominal_;
  QSize preferred_;
  std::vector<std::pair<QWidget*, QRectF>> layers_;
};
