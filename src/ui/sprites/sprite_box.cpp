/*
 * Draws a sprite node tree in a box, steps its motions each frame and routes pointer events to it.
 * The box fits the root into its own size according to the transform mode. It caches that matrix
 * plus lists of motion controllers and pointer targets, rebuilt on demand after discardCaches,
 * which also bumps the generation that pointer entries are checked against. Frames run only while
 * attached and laid out.
 */
#include "ui/sprites/sprite_box.h"

#include <QtGui/QPainter>

#include <algorithm>

#include "ui/sprites/plain/motion_controller.h"
#include "ui/sprites/root_node.h"
#include "ui/sprites/sprite_batch_node.h"
#include "ui/sprites/sprite_pointer_event.h"

SpriteBox::SpriteBox(RootNode* root, SpriteBoxTransformMode mode) : mode_(mode) {
  adoptTree(root);
}

SpriteBox::~SpriteBox() {
  // Clears the back reference in every node, so nodes that outlive the box do not point to it.
  if (root_) root_->setBoxInSubtree(nullptr);
}

void SpriteBox::adoptTree(RootNode* root) {
  if (root_) root_->setBoxInSubtree(nullptr);
  controllers_.reset();
  eventTargets_.reset();
  root_ = root;
  if (root_) root_->setBoxInSubtree(this);
  transform_.reset();
  markNeedsPaint();
}

void SpriteBox::setRootNode(RootNode* root) {
  if (root == root_) return;
  adoptTree(root);
}

void SpriteBox::setTransformMode(SpriteBoxTransformMode mode) {
  if (mode == mode_) return;
  mode_ = mode;
  transform_.reset();
  if (root_) root_->discardBoxMatrices();
  markNeedsPaint();
}

const QTransform& SpriteBox::transformMatrix() {
  if (transform_) return *transform_;
  const double bw = size_.width(), bh = size_.height();
  double w = root_ ? root_->size().width() : 0, h = root_ ? root_->size().height() : 0;
  double sx = 1, sy = 1, ox = 0, oy = 0;
  const bool sized = w > 0 && h > 0;
  switch (mode_) {
    case SpriteBoxTransformMode::nativePoints:
      break;
    case SpriteBoxTransformMode::stretch:
      // A 2000 × 2000 root in an 800 × 400 box: stretch scales by 0.4 and 0.2.
      if (sized) sx = bw / w, sy = bh / h;
      break;
    case SpriteBoxTransformMode::letterbox:
      if (sized) {
        // Letterbox covers the box with the larger ratio and centres the overflow: in that example
        // the ratio is 0.4, so the root spans 800 × 800 and oy = (400 - 800) / 2 = -200.
        sx = sy = std::max(bw / w, bh / h);
        ox = (bw - w * sx) / 2;
        oy = (bh - h * sy) / 2;
      }
      break;
    case SpriteBoxTransformMode::scaleToFit:
      if (sized) {
        // Scale to fit takes the smaller ratio, 0.2 there, and centres: ox = (800 - 400) / 2 =
        // 200.
        sx = sy = bw / w < bh / h ? bw / w : bh / h;
        ox = (bw - w * sx) / 2;
        oy = (bh - h * sy) / 2;
      }
      break;
    case SpriteBoxTransformMode::fixedWidth:
      if (sized) {
        // Fixed width keeps the root's width and resizes its height to fill the box, so the root's
        // size changes here as a side effect.
        sx = sy = bw / w;
        root_->setSize(QSizeF(w, bh / sx));
      }
      break;
    case SpriteBoxTransformMode::fixedHeight:
      if (sized) {
        sx = sy = bh / h;
        root_->setSize(QSizeF(bw / sx, h));
      }
      break;
  }
  transform_ = QTransform(sx, 0, 0, sy, ox, oy);
  return *transform_;
}

void SpriteBox::performLayout(QSizeF size) {
  if (size != size_) markNeedsPaint();
  size_ = size;
  transform_.reset();
  if (root_) {
    root_->discardBoxMatrices();
    // Sort every children list once here, so painting finds them in order.
    std::vector<Node*> stack{root_};
    while (!stack.empty()) {
      Node* node = stack.back();
      stack.pop_back();
      for (const auto& child : node->children()) stack.push_back(child.get());
    }
  }
  laidOut_ = true;
}

// ---- frames --------------------------------------------------------------------------------------

void SpriteBox::attach() {
  attached_ = true;
  // Forgetting the last stamp makes the first frame after attaching step by zero seconds, not by
  // the time spent detached.
  lastTimeStamp_.reset();
}

void SpriteBox::detach() {
  attached_ = false;
}

void SpriteBox::collectControllers(Node& node) {
  if (node.motionController()) controllers_->push_back(node.motionController());
  const auto& children = node.children();
  // Children are walked last to first, so controllers are listed parent first and then in reverse
  // drawing order.
  for (auto it = children.rbegin(); it != children.rend(); ++it) collectControllers(**it);
}

bool SpriteBox::hasRunningMotions() {
  if (!root_) return false;
  if (!controllers_) {
    controllers_.emplace();
    collectControllers(*root_);
  }
  return std::any_of(controllers_->begin(), controllers_->end(),
                     [](const MotionController* c) { return !c->empty(); });
}

void SpriteBox::frame(std::int64_t timeStampMicros) {
  if (!attached_) return;
  const double dt = lastTimeStamp_ ? double(timeStampMicros - *lastTimeStamp_) / 1e6 : 0.0;
  lastTimeStamp_ = timeStampMicros;
  if (!laidOut_ || !root_) return;
  if (!controllers_) {
    controllers_.emplace();
    collectControllers(*root_);
  }
  bool ran = false;
  // A step may change the tree (a setter that adds nodes); walk a copy.
  const std::vector<MotionController*> controllers = *controllers_;
  for (MotionController* controller : controllers) {
    if (controller->empty()) continue;
    ran = true;
    controller->step(dt);
  }
  // A repaint is requested only when some controller had a motion to step, including one that just
  // finished.
  if (ran) markNeedsPaint();
}

// ---- painting ------------------------------------------------------------------------------------

void SpriteBox::paint(QPainter& painter, QPointF offset) {
  // Clearing the flag first lets a change made during painting request another repaint.
  needsPaint_ = false;
  if (!root_) return;
  painter.save();
  // Low filter quality: pictures are neither smoothed nor antialiased.
  painter.setRenderHint(QPainter::Antialiasing, false);
  painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
  painter.translate(offset);
  painter.setTransform(transformMatrix(), true);
  visit(painter, *root_);
  painter.restore();
}

void SpriteBox::visit(QPainter& painter, Node& node) {
  painter.save();
  painter.setTransform(node.transformMatrix(), true);
  visitChildren(painter, node);
  painter.restore();
}

void SpriteBox::visitChildren(QPainter& painter, Node& node) {
  // The root never paints itself; every other node paints before its children, so the children
  // draw above it.
  if (!node.isRootNode()) node.paint(painter);
  for (const auto& child : node.children()) {
    if (SpriteBatchNode* batch = child->asBatchNode()) {
      // Each paint recollects the batch's subtree from scratch, so sprites below a batch are never
      // visited or painted on their own.
      batch->cache().cleanCache();
      painter.save();
      painter.setTransform(batch->transformMatrix(), true);
      batch->visitBatchChildren(batch->cache());
      batch->paint(painter);
      painter.restore();
    } else {
      visit(painter, *child);
    }
  }
}

// ---- pointer -------------------------------------------------------------------------------------

void SpriteBox::collectTargets(Node& node) {
  // Pre-order: a parent is listed before its children, and the Down handling walks the list
  // backwards, so later and deeper nodes are tried first.
  if (node.userInteractionEnabled()) eventTargets_->push_back(&node);
  for (const auto& child : node.children()) collectTargets(*child);
}

void SpriteBox::handleEvent(const SpritePointerEvent& event, HitEntry& entry) {
  if (!attached_ || !root_) return;
  if (entry.generation != generation_) {
    // The tree changed since the entry was made: its nodes may be freed, so forget them and release
    // the pointer wherever a node that is still there tracks it.
    entry.nodes.clear();
    entry.generation = generation_;
    releasePointer(*root_, event.pointer);
  }
  if (event.type == SpritePointerEvent::Type::Down) {
    if (!eventTargets_) {
      eventTargets_.emplace();
      collectTargets(*root_);
    }
    for (auto it = eventTargets_->rbegin(); it != eventTargets_->rend(); ++it) {
      Node* node = *it;
      // A node already tracking a pointer is skipped, so one node follows only one pointer at a
      // time.
      if (node->handlingPointer) continue;
      if (node->isPointInside(node->convertPointToNodeSpace(entry.localPosition))) {
        entry.nodes.push_back(node);
        node->handlingPointer = event.pointer;
      }
    }
  }
  for (Node* node : entry.nodes) {
    if (node->handlingPointer == event.pointer && node->handleEvent(event)) break;
  }
  if (event.type == SpritePointerEvent::Type::Up || event.type == SpritePointerEvent::Type::Cancel) {
    for (Node* node : entry.nodes) node->handlingPointer.reset();
  }
}

// ---- caches --------------------------------------------------------------------------------------

void SpriteBox::releasePointer(Node& node, int pointer) {
  if (node.handlingPointer == pointer) node.handlingPointer.reset();
  for (const auto& child : node.children()) releasePointer(*child, pointer);
}

void SpriteBox::discardCaches() {
  // Bumping the generation makes every pointer entry made before this drop its node pointers at
  // its next event.
  ++generation_;
  controllers_.reset();
  eventTargets_.reset();
}

void SpriteBox::markNeedsPaint() {
  // Repeated requests before the next paint collapse into one; repaintRequests_ counts only those
  // that get through.
  if (needsPaint_) return;
  needsPaint_ = true;
  ++repaintRequests_;
  if (onNeedsPaint) onNeedsPaint();
}
