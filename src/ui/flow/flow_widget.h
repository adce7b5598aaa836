// A view that follows one notifier and runs its builder again on every event.
//
// The widget owns its subscription: destroying it, or pointing it at another notifier, ends the
// old one. Several events in one turn of the event loop cause one rebuild: an event only marks
// the view dirty and queues a single build. A build under the keyboard focus keeps it in the view:
// the Tab stop at the same place in the new view takes it.
#pragma once

#include <QtWidgets/QWidget>

#include <functional>
#include <vector>

#include "base/flow/flow_state.h"

class FlowWidget : public QWidget {
 public:
  // Returns the child view to show (owned by this widget from then on), or nullptr for none.
  using Builder = std::function<QWidget*(FlowWidget& context)>;

  // `flow` may be null: the view then builds only when its owner rebuilds it. Builds once here.
  FlowWidget(FlowState* flow, Builder builder, QWidget* parent = nullptr);
  ~FlowWidget() override;

  // A new configuration at the same place: follows `flow` from now on and builds again.
  void setFlow(FlowState* flow);
  void setBuilder(Builder builder);
  FlowState* flow() const { return flow_; }

  // Builds at once (what the owner's own rebuild does).
  void build();
  // Marks the view for rebuild: one queued build however often it is called before that build.
  void markNeedsBuild();

  QWidget* child() const { return child_; }
  // Builds so far, for diagnostics.
  int buildCount() const { return buildCount_; }

 private:
  // Cancels every subscription, in order, then subscribes to the current notifier if any.
  void updateSubscription();

  FlowState* flow_;
  Builder builder_;
  std::vector<FlowSubscription> subscriptions_;
  QWidget* child_ = nullptr;
  bool dirty_ = false;
  int buildCount_ = 0;
};
