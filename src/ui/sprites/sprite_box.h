// Draws a sprite scene: maps its root's coordinates onto the box, steps the nodes' motions on
// every frame, paints the tree and routes pointer events to the nodes that ask for them.
//
// The box is not a widget: SpriteWidget owns it and feeds it its size, its frames and its
// pointer events, so tests drive it with a clock of their own. It asks for a repaint only when
// something changed (the tree, a node's transform or colour, its size, or a motion that ran): a
// still scene costs no repaint.
#pragma once

#include <QtCore/QPointF>
#include <QtCore/QSizeF>
#include <QtGui/QTransform>

#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "ui/sprites/sprite_box_transform_mode.h"

class MotionController;
class Node;
class QPainter;
class RootNode;
struct SpritePointerEvent;

class SpriteBox {
 public:
  // The nodes tracking one pointer since its down event.
  struct HitEntry {
    QPointF localPosition;
    std::vector<Node*> nodes;
    int generation = 0;  // of the tree the nodes were found in
  };

  explicit SpriteBox(RootNode* root, SpriteBoxTransformMode mode = SpriteBoxTransformMode::nativePoints);
  ~SpriteBox();
  SpriteBox(const SpriteBox&) = delete;
  SpriteBox& operator=(const SpriteBox&) = delete;

  RootNode* rootNode() const { return root_; }
  void setRootNode(RootNode* root);
  SpriteBoxTransformMode transformMode() const { return mode_; }
  void setTransformMode(SpriteBoxTransformMode mode);
  QSizeF size() const { return size_; }

  // Root coordinates to box coordinates.
  const QTransform& transformMatrix();

  // Takes `size`, discards the matrices and sorts the tree. Motions run only after the first one.
  void performLayout(QSizeF size);
  bool laidOut() const { return laidOut_; }

  // Frames: while attached, each call steps the motions by the time since the previous call
  // (0 for the first after attaching).
  void attach();
  void detach();
  bool attached() const { return attached_; }
  void frame(std::int64_t timeStampMicros);
  // Whether some node still has a running motion.
  bool hasRunningMotions();

  void paint(QPainter& painter, QPointF offset = {});

  // Every position hits the box.
  HitEntry hitTest(QPointF localPosition) const { return {localPosition, {}, generation_}; }
  void handleEvent(const SpritePointerEvent& event, HitEntry& entry);

  // Structural changes and changed transforms call these.
  void discardCaches();
  void markNeedsPaint();
  bool needsPaint() const { return needsPaint_; }
  // How often the box went from painted to needing a paint (tests and diagnostics).
  int repaintRequests() const { return repaintRequests_; }
  // Called when the box needs a paint; the owner schedules one.
  std::function<void()> onNeedsPaint;

 private:
  void adoptTree(RootNode* root);
  void collectControllers(Node& node);
  void collectTargets(Node& node);
  void releasePointer(Node& node, int pointer);
  void visit(QPainter& painter, Node& node);
  void visitChildren(QPainter& painter, Node& node);

  std::optional<std::int64_t> lastTimeStamp_;
  SpriteBoxTransformMode mode_;
  std::optional<QTransform> transform_;
  std::optional<std::vector<Node*>> eventTargets_;
  std::optional<std::vector<MotionController*>> controllers_;
  bool laidOut_ = false;
  bool attached_ = false;
  RootNode* root_ = nullptr;
  QSizeF size_;
  bool needsPaint_ = false;
  int repaintRequests_ = 0;
  // Bumped by every structural change: nodes a hit entry found before may be gone.
  int generation_ = 0;
};
