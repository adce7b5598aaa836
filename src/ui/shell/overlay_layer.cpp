/*
 * Keeps the layer's entries as a stack, each with the focus opener recorded when it came and its
 * covering flag. insert and remove push and pop that stack and move the focus in and out, and the
 * application's focus-change signal lets keepFocusInside pull stray focus back to the keyboard
 * entry. The covering flags drive updateCovered, which rests the views beneath and paints a still
 * picture of them, or drops it again. A resize or a refresh retakes that picture one frame later.
 */
#include "ui/shell/overlay_layer.h"

#include <QtGui/QPainter>
#include <QtGui/QResizeEvent>
#include <QtWidgets/QApplication>

#include <algorithm>

#include "ui/kit/animation_ticker.h"
#include "ui/kit/key_activation.h"
#include "ui/kit/overlay_host.h"
#include "ui/shell/app_op.h"
#include "ui/shell/app_root.h"
#include "ui/shell/focus_return.h"

namespace {

using FocusReturn::focusIn;
using FocusReturn::within;

}  // namespace

// The signal is the whole application's, not this widget's, because a view beneath the layer may
// be the one that takes the focus.
OverlayLayer::OverlayLayer(QWidget* parent) : QWidget(parent) {
  setObjectName("overlay");
  hide();
  connect(qApp, &QApplication::focusChanged, this, [this](QWidget*, QWidget* now) { keepFocusInside(now); });
}

// Walks up from the view to the nearest AppRoot. A null view, or one outside every root, falls
// back to the current root's layer.
OverlayLayer* OverlayLayer::of(const QWidget* view) {
  for (const QWidget* w = view; w; w = w->parentWidget()) {
    if (auto* root = qobject_cast<AppRoot*>(const_cast<QWidget*>(w))) return root->overlay();
  }
  AppRoot* root = AppOp::context();
  return root ? root->overlay() : nullptr;
}

void OverlayLayer::insert(QWidget* entry) {
  // Read before the entry takes the focus, so it names the control to go back to when the entry
  // leaves.
  const FocusReturn::Opener before = FocusReturn::opener(this);
  entry->setParent(this);
  entry->setGeometry(rect());
  entries_.push_back({entry, before});
  entry->show();
  entry->raise();
  show();
  raise();
  if (!OverlayHost::isPassive(entry)) takeFocus(entry);
  emit entriesChanged();
}

void OverlayLayer::remove(QWidget* entry) {
  const auto it =
      std::find_if(entries_.begin(), entries_.end(), [entry](const Entry& e) { return e.view == entry; });
  if (it == entries_.end()) return;
  const Entry left = *it;
  entries_.erase(it);
  // Entries whose views were deleted elsewhere are dropped as well, so they never count for the
  // cover or the keyboard.
  std::erase_if(entries_, [](const Entry& e) { return e.view.isNull(); });
  // Before the entry hides: hiding the focused control would hand the focus to whatever comes
  // next in the window's chain.
  if (!OverlayHost::isPassive(entry)) giveFocusBack(left);
  entry->hide();
  entry->deleteLater();
  // Only a covering entry can end the cover. updateCovered recounts the entries that are left, so
  // a second covering entry keeps the cover in place.
  if (left.covering) updateCovered();
  if (entries_.empty()) hide();
  emit entriesChanged();
}

void OverlayLayer::setCovering(QWidget* entry, bool covering) {
  const auto it =
      std::find_if(entries_.begin(), entries_.end(), [entry](const Entry& e) { return e.view == entry; });
  if (it == entries_.end() || it->covering == covering) return;
  it->covering = covering;
  updateCovered();
}

void OverlayLayer::updateCovered() {
  const bool covered =
      std::any_of(entries_.begin(), entries_.end(), [](const Entry& e) { return e.view && e.covering; });
  if (covered == covered_) return;
  covered_ = covered;
  if (covered) {
    // Each shown sibling below the layer rests its animations and is remembered, so the end of the
    // cover wakes exactly those views, even if others have appeared since.
    for (QWidget* view : viewsBeneath()) {
      AnimationTicker::setResting(view, true);
      resting_.emplace_back(view);
    }
    takeStill();
  } else {
    for (const QPointer<QWidget>& view : resting_) AnimationTicker::setResting(view, false);
    resting_.clear();
    dropStill();
  }
}

std::vector<QWidget*> OverlayLayer::viewsBeneath() const {
  std::vector<QWidget*> views;
  QWidget* parent = parentWidget();
  if (!parent) return views;
  // A parent's children are in stacking order, the lowest first.
  for (QObject* child : parent->children()) {
    if (child == this) break;
    auto* view = qobject_cast<QWidget*>(child);
    if (view && !view->isWindow() && !view->isHidden()) views.push_back(view);
  }
  return views;
}

void OverlayLayer::takeStill() {
  const qreal ratio = devicePixelRatioF();
  // Sized in device pixels so it stays sharp on scaled displays: an 800 × 600 layer at ratio 2
  // gives 1600 × 1200.
  QPixmap still(size() * ratio);
  still.setDevicePixelRatio(ratio);
  // Where the views leave gaps, the window's own background shows.
  still.fill(window()->palette().color(QPalette::Window));
  {
    QPainter painter(&still);
    for (QWidget* view : viewsBeneath()) {
      view->render(&painter, view->pos() - pos(), QRegion(), QWidget::DrawChildren);
    }
  }
  still_ = still;
  setAttribute(Qt::WA_OpaquePaintEvent, true);
  update();
}

void OverlayLayer::dropStill() {
  if (still_.isNull()) return;
  still_ = QPixmap();
  setAttribute(Qt::WA_OpaquePaintEvent, false);
  update();
}

void OverlayLayer::retakeStill() {
  // Several requests within one frame merge into a single retake, and a cover that ended in the
  // meantime takes none.
  if (stillQueued_) return;
  stillQueued_ = true;
  AppOp::postFrame(this, [this] {
    stillQueued_ = false;
    if (covered_) takeStill();
  });
}

void OverlayLayer::refresh() {
  refreshDescendants(this);
  if (covered_) retakeStill();
}

void OverlayLayer::paintEvent(QPaintEvent*) {
  if (!still_.isNull()) QPainter(this).drawPixmap(0, 0, still_);
}

std::vector<QWidget*> OverlayLayer::entries() const {
  std::vector<QWidget*> out;
  for (const Entry& e : entries_) {
    if (e.view) out.push_back(e.view);
  }
  return out;
}

QWidget* OverlayLayer::keyboardEntry() const {
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) {
    if (it->view && !it->view->isHidden() && !OverlayHost::isPassive(it->view)) return it->view;
  }
  return nullptr;
}

void OverlayLayer::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (const Entry& e : entries_) {
    if (e.view) e.view->setGeometry(rect());
  }
  if (!covered_) return;
  // The views under the layer lay out anew: drawn live until their layouts have settled, then
  // held still again.
  dropStill();
  retakeStill();
}

bool OverlayLayer::focusNextPrevChild(bool next) {
  // A Tab pressed while the focus counts as lost is consumed by FocusReturn::lose and does not
  // move round the controls.
  if (FocusReturn::isLost(this)) {
    FocusReturn::lose(focusIn(this));
    return true;
  }
  QWidget* scope = keyboardEntry();
  // With no keyboard entry (all entries passive or hidden), Tab follows the widget's normal chain.
  if (!scope) return QWidget::focusNextPrevChild(next);
  KeyActivation::moveFocusWithin(scope, next);
  return true;
}

void OverlayLayer::takeFocus(QWidget* entry) {
  if (within(entry, focusIn(this))) return;
  // Keeps keepFocusInside from reacting to the focus change made here.
  movingFocus_ = true;
  // The default button at once: an Enter typed right after the one that opened the entry
  // confirms it, and never reaches the control behind.
  if (!KeyActivation::focusDefault(entry)) entry->setFocus(Qt::OtherFocusReason);
  movingFocus_ = false;
}

void OverlayLayer::giveFocusBack(const Entry& left) {
  QWidget* focus = focusIn(this);
  // The focus moved elsewhere on purpose (into an entry above): it stays there.
  if (focus && !within(left.view, focus)) return;
  QWidget* scope = keyboardEntry();
  QWidget* before = left.focusBefore.control;
  movingFocus_ = true;
  if (focus) focus->clearFocus();
  // The earlier control gets the focus back through FocusReturn when no keyboard entry is left, or
  // when that control lies inside the entry and is visible and enabled. Otherwise the remaining
  // keyboard entry takes the focus.
  if (scope && !(before && within(scope, before) && before->isVisible() && before->isEnabled())) {
    takeFocus(scope);
  } else {
    FocusReturn::giveBack(left.focusBefore, this);
  }
  movingFocus_ = false;
}

void OverlayLayer::keepFocusInside(QWidget* now) {
  // Ignores focus moved by the layer itself, a cleared focus, and focus in other windows.
  if (movingFocus_ || !now || now->window() != window()) return;
  QWidget* scope = keyboardEntry();
  if (!scope || within(scope, now)) return;
  // A view under the entry took the focus (a page rebuilt behind a dialog): the entry keeps it.
  takeFocus(scope);
}

#include "moc_overlay_layer.cpp"
