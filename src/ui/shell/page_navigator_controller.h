// The registry of the mounted page stacks of one application root, by name, with the navigation
// events that wait for a stack that is not mounted yet.
//
// It is also the container of the root's layers: each added layer fills it, the last on top.
//
// Each stack name has its own queue. Events for a stack that is not mounted wait in its queue
// and reach that stack right after the frame in which it registers, never another stack.
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <map>
#include <string>
#include <vector>

#include "ui/shell/page_navigation_event.h"

class PageNavigator;

class PageNavigatorController : public QWidget {
  Q_OBJECT

 public:
  explicit PageNavigatorController(QWidget* parent = nullptr);
  ~PageNavigatorController() override;

  // The registry above `view` (or `view` itself), or nullptr (also for a null view).
  static PageNavigatorController* of(const QWidget* view);

  // Adds a layer that fills the registry's area, above the layers added before.
  void addLayer(QWidget* layer);

  // The mounted stack of that name, or nullptr.
  PageNavigator* getNavigator(const std::string& name) const;
  // Queues the events for the stack of that name and delivers them at once when it is mounted.
  void navigateQueuePages(const std::string& name, const std::vector<PageNavigationEvent>& events);
  // Whether any event still waits for its stack.
  bool hasPendingEvents() const;
  // The events waiting for a stack (empty when none).
  std::vector<PageNavigationEvent> pendingEvents(const std::string& name) const;

  // Stores the stack under its name, replacing another of that name; events waiting for that
  // name are delivered after the current frame.
  void registerNavigator(PageNavigator* stack);
  // Forgets the stack, when it is the one registered under its name.
  void unregisterNavigator(PageNavigator* stack);
  // Applies the events waiting for the stack's name to it, in order, and empties that queue.
  void handleNavigatorEvents(PageNavigator* stack);

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  std::vector<QPointer<QWidget>> layers_;
  std::map<std::string, QPointer<PageNavigator>> navigators_;
  std::map<std::string, std::vector<PageNavigationEvent>> pending_;
};
