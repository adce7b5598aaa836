/*
 * Creates one QTimer on the first scheduleTask and runs the task on each timeout.
 */
#include "base/sdk/service/repeat_task_scheduler.h"

#include <QtCore/QTimer>

RepeatTaskScheduler::RepeatTaskScheduler(std::chrono::milliseconds period) : period_(period) {}

RepeatTaskScheduler::~RepeatTaskScheduler() = default;

void RepeatTaskScheduler::scheduleTask(std::function<void()> task) {
  if (timer_) return;
  timer_ = std::make_unique<QTimer>();
  timer_->setInterval(period_);
  // The timer is the connection's context object, so destroying it disconnects the task.
  QObject::connect(timer_.get(), &QTimer::timeout, timer_.get(), std::move(task));
  timer_->start();
}
