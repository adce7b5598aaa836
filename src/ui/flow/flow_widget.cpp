#include "ui/flow/flow_widget.h"

#include <QtCore/QMetaObject>
#include <QtWidgets/QVBoxLayout>

#include "base/flow/flow_dispatcher.h"
#include "ui/flow/qt_flow_dispatcher.h"
#include "ui/kit/key_activation.h"
#include "ui/kit/kit_helpers.h"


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
  const KeyActivation::FocusPlace place = KeyActivation::holdFocus(child_, this);
  if (child_) {
    // The old child may be the one whose event started this build: let it finish first.
    child_->hide();
    layout()->removeWidget(child_);
    child_->deleteLater();
  }
  child_ = next;
  if (child_) layout()->addWidget(child_);
  KeyActivation::restoreFocus(child_, place);
}
