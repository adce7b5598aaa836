/*
 * Keeps a tree of sprite nodes, each owning its children and sharing one SpriteBox pointer with
 * its whole subtree. Position and scale build the node's own matrix lazily; the node-to-box matrix
 * and its inverse are composed along the parent chain and cached until a change above discards
 * them. Changes to structure and transform tell the box to drop its caches or repaint. Drawing
 * walks the tree in insertion order and lets each node that is neither the root nor a batch node
 * add itself to a BatchCache.
 */
#include "ui/sprites/node.h"

#include <algorithm>

#include "ui/sprites/plain/motion_controller.h"
#include "ui/sprites/sprite_box.h"

Node::Node() = default;
Node::~Node() = default;

// ---- tree ----------------------------------------------------------------------------------------

void Node::adopt(std::unique_ptr<Node> child) {
  childrenNeedSorting_ = true;
  child->parent_ = this;
  // The whole subtree: a change anywhere below must reach the box (repaints, cached lists).
  child->setBoxInSubtree(box_);
  // Pre-increment, so the first child gets 1; sortChildren orders children by this number.
  child->addedOrder_ = ++childrenAdded_;
  children_.push_back(std::move(child));
  if (box_) {
    box_->discardCaches();
    box_->markNeedsPaint();
  }
}

void Node::removeAllChildren() {
  for (auto& child : children_) {
    child->parent_ = nullptr;
    child->setBoxInSubtree(nullptr);
  }
  children_.clear();
  childrenNeedSorting_ = false;
  if (box_) {
    box_->discardCaches();
    box_->markNeedsPaint();
  }
}

void Node::setBoxInSubtree(SpriteBox* box) {
  box_ = box;
  // Box matrices include the box's own transform, so they are stale once the box changes.
  nodeToBox_.reset();
  boxToNode_.reset();
  for (auto& child : children_) child->setBoxInSubtree(box);
}

void Node::sortChildren() {
  if (!childrenNeedSorting_) return;
  std::stable_sort(children_.begin(), children_.end(),
                   [](const auto& a, const auto& b) { return a->addedOrder_ < b->addedOrder_; });
  childrenNeedSorting_ = false;
}

const std::vector<std::unique_ptr<Node>>& Node::children() {
  sortChildren();
  return children_;
}

// ---- transform -----------------------------------------------------------------------------------

void Node::setPosition(QPointF position) {
  position_ = position;
  invalidateTransformMatrix();
}

void Node::setScale(double scale) {
  setScale(scale, scale);
}

void Node::setScale(double x, double y) {
  scaleX_ = x;
  scaleY_ = y;
  invalidateTransformMatrix();
}

void Node::invalidateTransformMatrix() {
  transform_.reset();
  // Children compose this node's matrix into theirs, so their cached box matrices must be dropped
  // too.
  discardBoxMatrices();
  markNeedsPaint();
}

void Node::discardBoxMatrices() {
  nodeToBox_.reset();
  boxToNode_.reset();
  for (auto& child : children_) child->discardBoxMatrices();
}

const QTransform& Node::transformMatrix() {
  // Scale, then translate, with no rotation: the point (1,1) under scale 2 and position (10,5)
  // maps to (12,7).
  if (!transform_) transform_ = QTransform(scaleX_, 0, 0, scaleY_, position_.x(), position_.y());
  return *transform_;
}

QTransform Node::nodeToBoxMatrix() {
  if (!nodeToBox_) {
    // A root that has a box uses the box's matrix as the outer one; a node with neither parent nor
    // box uses the identity.
    const QTransform outer = parent_ ? parent_->nodeToBoxMatrix()
                             : box_  ? box_->transformMatrix()
                                     : QTransform();
    // Qt composes left to right: the node's own matrix first, then its parent's.
    nodeToBox_ = transformMatrix() * outer;
  }
  return *nodeToBox_;
}

QTransform Node::boxToNodeMatrix() {
  // For a matrix that cannot be inverted, such as scale 0, inverted() gives the identity.
  if (!boxToNode_) boxToNode_ = nodeToBoxMatrix().inverted();
  return *boxToNode_;
}

QPointF Node::convertPointToNodeSpace(QPointF boxPoint) {
  return boxToNodeMatrix().map(boxPoint);
}

// ---- pointer -------------------------------------------------------------------------------------

void Node::setUserInteractionEnabled(bool enabled) {
  userInteractionEnabled_ = enabled;
  if (box_) box_->discardCaches();
}

// ---- motions -------------------------------------------------------------------------------------

void Node::runMotion(std::unique_ptr<MotionInterval> motion) {
  if (!motions_) {
    motions_ = std::make_unique<MotionController>();
    // The box's caches are dropped only when the controller is first created, not for later
    // motions.
    if (box_) box_->discardCaches();
  }
  motions_->run(std::move(motion));
  markNeedsPaint();
}

// ---- drawing -------------------------------------------------------------------------------------

void Node::visitBatchChildren(BatchCache& cache) {
  sortChildren();
  // The root and batch nodes add nothing themselves, but their children are still visited.
  if (!isRootNode() && !asBatchNode()) visitBatch(cache);
  for (auto& child : children_) child->visitBatchChildren(cache);
}

void Node::markNeedsPaint() {
  if (box_) box_->markNeedsPaint();
}
