#include "ui/kit/scroll_anchor.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include <algorithm>
#include <cmath>
#include <optional>
#include <vector>

namespace {

constexpr const char* kKeeperName = "scrollAnchorKeeper";

// The children of `view` that take a place, in their order.
std::vector<QWidget*> shownChildren(const QWidget* view) {
  std::vector<QWidget*> out;
  for (QObject* child : view->children()) {
    if (!child->isWidgetType()) continue;
    auto* w = static_cast<QWidget*>(child);
    if (!w->isWindow() && !w->isHidden() && w->height() > 0) out.push_back(w);
  }
  return out;
}

// Where the top edge of the viewport lay: in an entry (a share of it above the edge) or above one
// (a gap between the edge and the entry).
struct Anchor {
  QPointer<QWidget> entry;
  std::vector<int> path;  // the entry's place among the shown children of each view from the content
  double share = 0;
  int gap = 0;
};

std::optional<Anchor> anchorAt(QWidget* content, int top, int viewHeight) {
  Anchor anchor;
  QWidget* scope = content;
  int edge = top;  // in the coordinates of `scope`
  for (;;) {
    // Of the children in view, the one whose top lies nearest the edge: the block the player
    // brought to the top (of several columns, the leftmost).
    const std::vector<QWidget*> children = shownChildren(scope);
    int best = -1;
    int bestDistance = 0;
    for (int i = 0; i < static_cast<int>(children.size()); ++i) {
      const QRect g = children[static_cast<std::size_t>(i)]->geometry();
      if (g.bottom() < edge || g.top() >= edge + viewHeight) continue;
      const int distance = std::abs(g.top() - edge);
      const QRect b = best >= 0 ? children[static_cast<std::size_t>(best)]->geometry() : QRect();
      if (best < 0 || distance < bestDistance || (distance == bestDistance && g.left() < b.left())) {
        best = i;
        bestDistance = distance;
      }
    }
    if (best < 0) break;
    QWidget* entry = children[static_cast<std::size_t>(best)];
    const bool crossing = entry->y() < edge;
    anchor.entry = entry;
    anchor.path.push_back(best);
    anchor.share = crossing ? double(edge - entry->y()) / entry->height() : 0.0;
    anchor.gap = crossing ? 0 : entry->y() - edge;
    // A view taller than the viewport is too coarse a place: the entry is looked for inside it.
    if (!crossing || entry->height() <= viewHeight) break;
    edge -= entry->y();
    scope = entry;
  }
  if (!anchor.entry) return std::nullopt;
  return anchor;
}

// The entry of `anchor` in `content`: the same view while the content holds it, else the view at
// its place (a content built anew).
QWidget* findEntry(QWidget* content, const Anchor& anchor) {
  if (anchor.entry && content->isAncestorOf(anchor.entry)) return anchor.entry;
  QWidget* scope = content;
  for (int index : anchor.path) {
    const std::vector<QWidget*> children = shownChildren(scope);
    if (index >= static_cast<int>(children.size())) return nullptr;
    scope = children[static_cast<std::size_t>(index)];
  }
  return scope == content ? nullptr : scope;
}

// The place of `area` now; none at its top.
std::optional<Anchor> anchorOf(const QScrollArea* area) {
  QWidget* content = area->widget();
  if (!content || area->verticalScrollBar()->value() <= 0) return std::nullopt;
  // The content is a child of the viewport: where the viewport's top edge lies in it.
  const int top = content->mapFromParent(QPoint(0, 0)).y();
  return anchorAt(content, top, area->viewport()->height());
}

class Keeper : public QObject {
 public:
  explicit Keeper(QScrollArea* area) : QObject(area), area_(area) {
    setObjectName(kKeeperName);
    area->installEventFilter(this);
    area->viewport()->installEventFilter(this);
    // While the place is held, a move of the bar that the changing range does not explain is the
    // page's own (a page going back to its top as it starts anew): the page has the last word.
    QScrollBar* bar = area->verticalScrollBar();
    connect(bar, &QScrollBar::valueChanged, this, [this, bar](int value) {
      if (held_ && !placing_ && !replaced_ && value != std::min(heldValue_, bar->maximum())) yielded_ = true;
    });
  }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (watched == area_) {
      switch (event->type()) {
        case QEvent::Resize:
          // Before the area handles it: the content still stands as the player saw it.
          resized(static_cast<QResizeEvent*>(event)->size());
          break;
        case QEvent::Hide:
          // A resize while hidden reaches the area only as it shows again, after the views around
          // it may have rebuilt its content: the place is taken as the player left it.
          if (!held_) {
            hiddenAnchor_ = anchorOf(area_);
            hiddenSize_ = area_->size();
          }
          break;
        case QEvent::Show:
          // Built anew while hidden: laid out now, the place it was left at comes back (unless a
          // resize, handled just before, holds it already).
          if (rebuiltHidden_ && hiddenAnchor_ && !held_) {
            hold(std::move(*hiddenAnchor_));
            queueRestore();
          }
          rebuiltHidden_ = false;
          hiddenAnchor_.reset();
          break;
        default:
          break;
      }
    } else if (held_ && watched == area_->viewport() &&
               (event->type() == QEvent::ChildRemoved || event->type() == QEvent::ChildAdded)) {
      // The content is being replaced (a page building its menu anew for the new width): the area
      // moves the bar back to the top for the new content, which is no scrolling of the page's.
      replaced_ = true;
      watchContent();
      queueRestore();
    } else if (held_ && watched == content_ &&
               (event->type() == QEvent::Resize || event->type() == QEvent::LayoutRequest)) {
      queueRestore();
    }
    return false;
  }

 private:
  void resized(QSize size) {
    const QSize before = lastSize_;
    lastSize_ = size;
    if (!before.isValid() || before == size) return;
    if (!held_) {
      std::optional<Anchor> anchor =
          hiddenAnchor_ && hiddenSize_ != size ? std::move(hiddenAnchor_) : anchorOf(area_);
      hiddenAnchor_.reset();
      if (!anchor) return;
      hold(std::move(*anchor));
    }
    queueRestore();
  }

 public:
  // The page builds the content anew now.
  void rebuilding() {
    if (!area_->isVisible()) {
      // Its new content is laid out only as it shows again.
      rebuiltHidden_ = true;
      return;
    }
    if (!held_) {
      std::optional<Anchor> anchor = anchorOf(area_);
      if (!anchor) return;
      hold(std::move(*anchor));
    }
    queueRestore();
  }

 private:
  void hold(Anchor anchor) {
    anchor_ = std::move(anchor);
    held_ = true;
    yielded_ = false;
    heldValue_ = area_->verticalScrollBar()->value();
    watchContent();
  }

  void watchContent() {
    QWidget* content = area_->widget();
    if (content == content_) return;
    if (content_) content_->removeEventFilter(this);
    content_ = content;
    if (content_) content_->installEventFilter(this);
  }

  void queueRestore() {
    ++changes_;
    if (restoreQueued_) return;
    restoreQueued_ = true;
    // Before the work the resize queued at the usual priority (a picture of the views under a
    // drawer taken once the layouts have settled): that sees the place kept.
    QCoreApplication::postEvent(this, new QEvent(restoreEvent()), Qt::HighEventPriority);
  }

  static QEvent::Type restoreEvent() {
    static const auto type = static_cast<QEvent::Type>(QEvent::registerEventType());
    return type;
  }
  bool event(QEvent* event) override {
    if (event->type() != restoreEvent()) return QObject::event(event);
    restore();
    return true;
  }

  void restore() {
    restoreQueued_ = false;
    replaced_ = false;
    if (yielded_) {
      release();
      return;
    }
    // The layouts asked for by now first: the entry stands where it will be shown.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
    place();
    // Held for one more turn: what those layouts asked for in turn places it again.
    const int seen = changes_;
    QMetaObject::invokeMethod(
        this,
        [this, seen] {
          if (seen == changes_ && !restoreQueued_) release();
        },
        Qt::QueuedConnection);
  }

  void place() {
    watchContent();
    QWidget* content = area_->widget();
    QWidget* entry = content ? findEntry(content, anchor_) : nullptr;
    if (!entry) return;
    const int top = entry->mapTo(content, QPoint(0, 0)).y();
    const int into = static_cast<int>(std::lround(anchor_.share * entry->height()));
    QScrollBar* bar = area_->verticalScrollBar();
    // The viewport's top edge lies at the bar's value in the content.
    const int value = top + into - anchor_.gap;
    placing_ = true;
    bar->setValue(std::clamp(value, bar->minimum(), bar->maximum()));
    placing_ = false;
    heldValue_ = bar->value();
  }

  void release() {
    held_ = false;
    replaced_ = false;
    anchor_ = {};
    if (content_) content_->removeEventFilter(this);
    content_ = nullptr;
  }

  QScrollArea* area_;
  QPointer<QWidget> content_;
  QSize lastSize_;
  Anchor anchor_;
  bool held_ = false;
  int heldValue_ = 0;      // the bar's value as the place was taken or last restored
  bool placing_ = false;   // this is moving the bar
  bool yielded_ = false;   // the page moved it: the place is not restored
  bool replaced_ = false;  // the content was replaced since the last restore
  bool restoreQueued_ = false;
  int changes_ = 0;
  std::optional<Anchor> hiddenAnchor_;
  QSize hiddenSize_;
  bool rebuiltHidden_ = false;  // the content was built anew while the area was hidden
};

Keeper* keeperOf(const QScrollArea* area) {
  return area ? area->findChild<Keeper*>(kKeeperName, Qt::FindDirectChildrenOnly) : nullptr;
}

}  // namespace

void ScrollAnchor::keep(QScrollArea* area) {
  if (!area || keeperOf(area)) return;
  new Keeper(area);
}

void ScrollAnchor::holdThroughRebuild(QScrollArea* area) {
  if (!area) return;
  Keeper* keeper = keeperOf(area);
  if (!keeper) keeper = new Keeper(area);
  keeper->rebuilding();
}

QWidget* ScrollAnchor::entryAtTop(const QScrollArea* area) {
  if (!area) return nullptr;
  const std::optional<Anchor> anchor = anchorOf(area);
  return anchor ? anchor->entry.data() : nullptr;
}
