#include "app/shell/ui_idle.h"

#include <QtCore/QAbstractAnimation>
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtWidgets/QWidget>

#include <vector>

#include "app/shell/app_op.h"
#include "app/shell/app_root.h"
#include "app/shell/global_state.h"
#include "app/shell/page_navigator_controller.h"

namespace {

std::vector<std::function<bool()>>& checks() {
  static std::vector<std::function<bool()>> list;
  return list;
}

// True when something still moves; running animations are driven to their end on the way.
bool busy(QWidget* window) {
  bool moving = GlobalState::instance().loading.value;
  if (AppRoot* root = AppOp::context(); root && root->registry()->hasPendingEvents()) moving = true;
  if (window) {
    for (QAbstractAnimation* a : window->findChildren<QAbstractAnimation*>()) {
      if (a->state() != QAbstractAnimation::Running || a->totalDuration() < 0) continue;
      a->setCurrentTime(a->totalDuration());
      moving = true;
    }
  }
  for (const auto& check : checks()) moving = check() || moving;
  return moving;
}

}  // namespace

void UiIdle::addBusyCheck(std::function<bool()> check) {
  checks().push_back(std::move(check));
}

bool UiIdle::waitUntilIdle(QWidget* window, int timeoutMs) {
  QDeadlineTimer deadline(timeoutMs);
  int quietTurns = 0;
  // A few quiet turns in a row: queued notifier events and post-frame work queue further work.
  while (quietTurns < 3) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    quietTurns = busy(window) ? 0 : quietTurns + 1;
  }
  return true;
}
