#include "ui/flow/flow_widget.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QApplication>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>
#include <vector>

#include "base/flow/flow_dispatcher.h"
#include "ui/flow/qt_flow_dispatcher.h"
#include "ui/kit/key_activation.h"
#include "ui/kit/kit_helpers.h"

namespace {

// The views inside `scope` that Tab stops at, in the Tab order.
std::vector<QWidget*> tabStopsIn(QWidget* scope) {
  std::vector<QWidget*> stops;
  for (QWidget* w = scope->nextInFocusChain(); w && w != scope && scope->isAncestorOf(w); w = w->nextInFocusChain()) {
    if (w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus)) stops.push_back(w);
  }
  return stops;
}

}  // namespace

FlowWidget::FlowWidget(FlowState* flow, Builder builder, QWidget* parent)
    : QWidget(parent), flow_(flow), builder_(std::move(builder)) {
  // A view on screen means an event loop: deliver events through it unless a test (or the
  // program) installed its own dispatcher first.
  if (!hasFlowDispatcher()) installQtFlowDispatcher();
  auto* layout = new QVBoxLayout(this);
  kit_detail::flush(layout);
  updateSubscription();
  build();
}

FlowWidget::~FlowWidget() {
  for (auto& subscription : subscriptions_) subscription.cancel();
  subscriptions_.clear();
}

void FlowWidget::setFlow(FlowState* flow) {
  flow_ = flow;
  updateSubscription();
  build();
}

void FlowWidget::setBuilder(Builder builder) {
  builder_ = std::move(builder);
  build();
}

void FlowWidget::updateSubscription() {
  for (auto& subscription : subscriptions_) subscription.cancel();
  subscriptions_.clear();
  if (!flow_) return;
  subscriptions_.push_back(flow_->controller().listen([this] { markNeedsBuild(); }));
}

void FlowWidget::markNeedsBuild() {
  if (dirty_) return;
  dirty_ = true;
  // Queued on this widget: dropped with it if it is destroyed first.
  QMetaObject::invokeMethod(
      this,
      [this] {
        if (dirty_) build();
      },
      Qt::QueuedConnection);
}

void FlowWidget::build() {
  dirty_ = false;
  ++buildCount_;
  QWidget* next = builder_ ? builder_(*this) : nullptr;
  if (next == child_) return;
  // A rebuild under the keyboard focus hands it to the Tab stop at the same place in the new view
  // (the level line a key has just changed), not to whatever follows the old one in the window.
  QWidget* focused = QApplication::focusWidget();
  std::ptrdiff_t place = -1;
  Qt::FocusReason reason = Qt::OtherFocusReason;
  if (child_ && focused && child_->isAncestorOf(focused)) {
    const std::vector<QWidget*> stops = tabStopsIn(child_);
    const auto at = std::find(stops.begin(), stops.end(), focused);
    if (at != stops.end()) {
      place = at - stops.begin();
      if (KeyActivation::ringShown(focused)) reason = Qt::TabFocusReason;
      // Held here while the old view goes: hiding it would move the focus on.
      setFocus(Qt::OtherFocusReason);
    }
  }
  if (child_) {
    // The old child may be the one whose event started this build: let it finish first.
    child_->hide();
    layout()->removeWidget(child_);
    child_->deleteLater();
  }
  child_ = next;
  if (child_) layout()->addWidget(child_);
  if (place < 0 || !child_ || !isVisible()) return;
  // Shown now (not once the layout gets to it), so its controls are ready to take the focus.
  child_->show();
  const std::vector<QWidget*> stops = tabStopsIn(child_);
  if (!stops.empty()) stops[static_cast<std::size_t>(std::min<std::ptrdiff_t>(place, std::ssize(stops) - 1))]->setFocus(reason);
}
