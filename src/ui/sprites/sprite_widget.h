// The widget that shows a sprite scene: it owns the SpriteBox over a root node, lays it out at
// its own size, paints it, feeds it frames from the kit's AnimationTicker and routes the mouse to
// it.
//
// Frames come while a motion runs and the tick view (this widget unless told otherwise) is
// visible; a still scene takes none. A view that is painted by another (such as the child of a
// pan-and-zoom view, which is never shown itself) names that one. Repaints are asked for only when the scene
// changed; `repaintRequested` tells a view that paints this one through a transform.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <cstdint>
#include <functional>
#include <memory>

#include "ui/sprites/sprite_box.h"

class RootNode;

class SpriteWidget : public QWidget {
  Q_OBJECT

 public:
  // The root stays owned by the caller and must outlive the widget's use of it.
  explicit SpriteWidget(RootNode* root, SpriteBoxTransformMode mode = SpriteBoxTransformMode::nativePoints,
                        QWidget* parent = nullptr);
  ~SpriteWidget() override;

  SpriteBox& box() { return *box_; }
  void setRootNode(RootNode* root) { box_->setRootNode(root); }
  void setTransformMode(SpriteBoxTransformMode mode) { box_->setTransformMode(mode); }

  // Frames follow the visibility of `view` from now on.
  void setTickView(QWidget* view);

  QSize sizeHint() const override { return {-1, -1}; }

  // Whether a visible sprite view still has a motion running (for waits on a quiet interface).
  static bool anyVisibleInMotion();

 Q_SIGNALS:
  void repaintRequested();

 protected:
  void paintEvent(QPaintEvent* event) override;
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  void startTicks();

  std::unique_ptr<SpriteBox> box_;
  QPointer<QWidget> tickView_;
  int tickGeneration_ = 0;
  bool ticking_ = false;  // a ticker entry of the current generation is attached
  SpriteBox::HitEntry pointerEntry_;
  bool pointerDown_ = false;
};
