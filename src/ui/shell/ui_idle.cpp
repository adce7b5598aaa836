#include "ui/shell/ui_idle.h"

#include <QtCore/QAbstractAnimation>
#include <QtCore/QCoreApplication>
#include <QtCore/QDeadlineTimer>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <vector>

#include "ui/shell/app_op.h"
#include "ui/shell/app_root.h"
#include "ui/shell/global_state.h"
#include "ui/shell/page_navigator_controller.h"

namespace {

// An animation found running again after being driven to its end this often restarts itself (a
// hand-made loop): it never ends, so it no longer holds the wait.
constexpr int kMaxDrives = 2;

std::vector<std::function<bool()>>& checks() {
  static std::vector<std::function<bool()>> list;
  return list;
}

// How often each animation was driven to its end during one wait.
class DriveCounts {
 public:
  int& of(QAbstractAnimation* a) {
    for (auto& [pointer, count] : counts_) {
      if (pointer == a) return count;
    }
    counts_.emplace_back(a, 0);
    return counts_.back().second;
  }

 private:
  // QPointer: an address freed and reused by a new animation does not inherit the count.
  std::vector<std::pair<QPointer<QAbstractAnimation>, int>> counts_;
};

// True when something still moves. Running animations of finite length are driven to their end;
// endless ones (loops, self-restarting ones) are left running and do not count.
bool busy(QWidget* window, DriveCounts& drives) {
  bool moving = GlobalState::instance().loading.value;
  if (AppRoot* root = AppOp::context(); root && root->registry()->hasPendingEvents()) moving = true;
  if (window) {
    for (QAbstractAnimation* a : window->findChildren<QAbstractAnimation*>()) {
      if (a->state() != QAbstractAnimation::Running || a->totalDuration() < 0) continue;
      int& count = drives.of(a);
      if (count >= kMaxDrives) continue;
      ++count;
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
  DriveCounts drives;
  int quietTurns = 0;
  // A few quiet turns in a row: queued notifier events and post-frame work queue further work.
  while (quietTurns < 3) {
    if (deadline.hasExpired()) return false;
    QCoreApplication::sendPostedEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    quietTurns = busy(window, drives) ? 0 : quietTurns + 1;
  }
  return true;
}
