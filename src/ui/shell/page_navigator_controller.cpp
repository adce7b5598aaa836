/*
 * Registers page stacks by name, holds a queue of navigation events for each name, and lays out
 * the root's layers. Stacks call registerNavigator and unregisterNavigator as they find or leave
 * this registry. navigateQueuePages appends to a name's queue and, when a stack of that name is
 * registered, applies it at once through handleNavigatorEvents; registration applies a waiting
 * queue on a later frame instead.
 */
#include "ui/shell/page_navigator_controller.h"

#include <QtGui/QResizeEvent>

#include "ui/shell/app_op.h"
#include "ui/shell/page_navigator.h"

PageNavigatorController::PageNavigatorController(QWidget* parent) : QWidget(parent) {}

PageNavigatorController::~PageNavigatorController() {
  // The stacks below unregister while they are destroyed: delete them while this registry is
  // still whole (QWidget would delete them only after these members are gone).
  const QList<QWidget*> children = findChildren<QWidget*>(Qt::FindDirectChildrenOnly);
  qDeleteAll(children);
}

void PageNavigatorController::addLayer(QWidget* layer) {
  layer->setParent(this);
  layer->setGeometry(rect());
  // Raising on add puts each later layer above the earlier ones; resizeEvent keeps them all at
  // full size.
  layer->raise();
  layers_.emplace_back(layer);
}

void PageNavigatorController::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  for (const QPointer<QWidget>& layer : layers_) {
    if (layer) layer->setGeometry(rect());
  }
}

PageNavigatorController* PageNavigatorController::of(const QWidget* view) {
  for (const QWidget* w = view; w; w = w->parentWidget()) {
    if (auto* registry = qobject_cast<PageNavigatorController*>(const_cast<QWidget*>(w))) return registry;
  }
  return nullptr;
}

PageNavigator* PageNavigatorController::getNavigator(const std::string& name) const {
  const auto it = navigators_.find(name);
  return it == navigators_.end() ? nullptr : it->second.data();
}

void PageNavigatorController::navigateQueuePages(const std::string& name,
                                                 const std::vector<PageNavigationEvent>& events) {
  // operator[] creates the queue on first use, so events for a name never registered wait for a
  // stack of that name.
  auto& queue = pending_[name];
  queue.insert(queue.end(), events.begin(), events.end());
  if (PageNavigator* stack = getNavigator(name)) handleNavigatorEvents(stack);
}

bool PageNavigatorController::hasPendingEvents() const {
  for (const auto& [name, queue] : pending_) {
    if (!queue.empty()) return true;
  }
  return false;
}

std::vector<PageNavigationEvent> PageNavigatorController::pendingEvents(const std::string& name) const {
  const auto it = pending_.find(name);
  return it == pending_.end() ? std::vector<PageNavigationEvent>{} : it->second;
}

void PageNavigatorController::registerNavigator(PageNavigator* stack) {
  // A second stack of the same name replaces the first one here.
  navigators_[stack->name()] = stack;
  const auto it = pending_.find(stack->name());
  if (it == pending_.end() || it->second.empty()) return;
  // Not during the stack's own construction: it first shows its own first page.
  QPointer<PageNavigator> guard(stack);
  AppOp::postFrame(this, [this, guard] {
    // The guard and the name check skip delivery when the stack was destroyed or replaced under
    // its name before the frame.
    if (guard && getNavigator(guard->name()) == guard) handleNavigatorEvents(guard);
  });
}

void PageNavigatorController::unregisterNavigator(PageNavigator* stack) {
  const auto it = navigators_.find(stack->name());
  // A null entry is a stack already destroyed and is erased too; a different live stack of that
  // name stays.
  if (it != navigators_.end() && (it->second == stack || !it->second)) navigators_.erase(it);
}

void PageNavigatorController::handleNavigatorEvents(PageNavigator* stack) {
  const auto it = pending_.find(stack->name());
  if (it == pending_.end() || it->second.empty()) return;
  // The queue is moved out and erased before any event runs, so events queued while these apply
  // land in a new queue.
  const std::vector<PageNavigationEvent> events = std::move(it->second);
  pending_.erase(it);
  QPointer<PageNavigator> guard(stack);
  for (const PageNavigationEvent& event : events) {
    // A step can destroy the stack; the remaining events are then dropped.
    if (!guard) break;
    switch (event.type) {
      case PageNavigationEventType::Push:
        stack->push(event.url);
        break;
      case PageNavigationEventType::Pop:
        // Never animated: a slide would make push and pop return early for the rest of the queue
        // while animating_ is set.
        stack->pop(false);
        break;
      case PageNavigationEventType::PopToRoot:
        stack->popToRoot();
        break;
      // Init carries no step.
      case PageNavigationEventType::Init:
        break;
    }
  }
}

#include "moc_page_navigator_controller.cpp"
