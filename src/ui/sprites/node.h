// A node of the sprite scene graph: a position and a scale (no rotation, no skew) in its
// parent's coordinates, and children drawn in the order they were added.
//
// A node owns its children and its motions. The box that draws the tree is reached through a
// back reference that every node below the root carries; structural changes discard the box's
// cached lists (motion controllers, pointer targets) and ask it for a repaint. Matrices are
// cached and discarded only for the node that changed and its subtree.
#pragma once

#include <QtCore/QPointF>
#include <QtGui/QTransform>

#include <memory>
#include <optional>
#include <vector>

class BatchCache;
class MotionController;
class MotionInterval;
class QPainter;
class SpriteBatchNode;
class SpriteBox;
struct SpritePointerEvent;

class Node {
 public:
  Node();
  virtual ~Node();
  Node(const Node&) = delete;
  Node& operator=(const Node&) = delete;

  // ---- tree --------------------------------------------------------------------------------------
  // Appends `child` (drawn above the children added before it) and returns it.
  template <class T>
  T* addChild(std::unique_ptr<T> child) {
    T* raw = child.get();
    adopt(std::unique_ptr<Node>(std::move(child)));
    return raw;
  }
  void removeAllChildren();
  // In drawing order.
  const std::vector<std::unique_ptr<Node>>& children();
  Node* parent() const { return parent_; }
  SpriteBox* box() const { return box_; }
  int addedOrder() const { return addedOrder_; }

  // ---- transform ---------------------------------------------------------------------------------
  QPointF position() const { return position_; }
  double scaleX() const { return scaleX_; }
  double scaleY() const { return scaleY_; }
  // Each setter discards the cached matrices of the node and its subtree.
  void setPosition(QPointF position);
  void setScale(double scale);
  void setScale(double x, double y);
  void invalidateTransformMatrix();
  // Translation by the position, then the scale.
  const QTransform& transformMatrix();
  QTransform nodeToBoxMatrix();
  QTransform boxToNodeMatrix();
  QPointF convertPointToNodeSpace(QPointF boxPoint);

  // ---- pointer -----------------------------------------------------------------------------------
  bool userInteractionEnabled() const { return userInteractionEnabled_; }
  void setUserInteractionEnabled(bool enabled);
  // Whether a routed pointer event is used up; nodes here use none.
  virtual bool handleEvent(const SpritePointerEvent&) { return false; }
  virtual bool isPointInside(QPointF) const { return false; }
  std::optional<int> handlingPointer;

  // ---- motions -----------------------------------------------------------------------------------
  // Applies the motion at progress 0 and runs it from the box's next frame on.
  void runMotion(std::unique_ptr<MotionInterval> motion);
  MotionController* motionController() const { return motions_.get(); }

  // ---- drawing -----------------------------------------------------------------------------------
  virtual void paint(QPainter&) {}
  virtual void visitBatch(BatchCache&) {}
  // Collects this node's subtree into a batch, pre-order.
  void visitBatchChildren(BatchCache& cache);
  virtual bool isRootNode() const { return false; }
  virtual SpriteBatchNode* asBatchNode() { return nullptr; }

 protected:
  void markNeedsPaint();

 private:
  friend class SpriteBox;
  void adopt(std::unique_ptr<Node> child);
  void setBoxInSubtree(SpriteBox* box);
  void sortChildren();
  void discardBoxMatrices();

  SpriteBox* box_ = nullptr;
  Node* parent_ = nullptr;
  QPointF position_;
  std::optional<QTransform> transform_;
  std::optional<QTransform> nodeToBox_;
  std::optional<QTransform> boxToNode_;
  double scaleX_ = 1.0;
  double scaleY_ = 1.0;
  int addedOrder_ = 0;
  int childrenAdded_ = 0;
  bool childrenNeedSorting_ = false;
  bool userInteractionEnabled_ = false;
  std::vector<std::unique_ptr<Node>> children_;
  std::unique_ptr<MotionController> motions_;
};
