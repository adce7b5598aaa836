// One-shot timers of the Qt event loop behind the Scheduler seam.
#pragma once

#include "base/sdk/core/scheduler.h"

class QtScheduler : public Scheduler {
 public:
  // Must be called on the thread whose event loop is to fire the timers (the interface thread).
  std::unique_ptr<ScheduledTimer> singleShot(std::chrono::milliseconds delay,
                                             std::function<void()> fire) override;
  // Queued to the application object: runs on its thread's loop, nothing once it is gone.
  void post(std::function<void()> fire) override;
};
