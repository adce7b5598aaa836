// Runs one task periodically, with at most one timer per scheduler: scheduling again while a
// timer runs does nothing, so re-initialising the service client never starts a second flush.
#pragma once

#include <chrono>
#include <functional>
#include <memory>

class QTimer;

class RepeatTaskScheduler {
 public:
  explicit RepeatTaskScheduler(std::chrono::milliseconds period = std::chrono::seconds(3));
  ~RepeatTaskScheduler();
  RepeatTaskScheduler(const RepeatTaskScheduler&) = delete;
  RepeatTaskScheduler& operator=(const RepeatTaskScheduler&) = delete;

  // Starts a timer that runs `task` every period on the calling thread's event loop, unless
  // this scheduler already has one.
  void scheduleTask(std::function<void()> task);
  bool isScheduled() const { return timer_ != nullptr; }

 private:
  std::chrono::milliseconds period_;
  std::unique_ptr<QTimer> timer_;
};
