// One-shot timers on the interface thread, behind a seam so that code waiting on time can be
// tested on a manual clock (ManualScheduler) and run on the event loop's timers (QtScheduler).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

// A running one-shot timer. Destroying the handle cancels the timer.
class ScheduledTimer {
 public:
  virtual ~ScheduledTimer() = default;
  // Stops the timer when it has not fired yet; it then never fires.
  virtual void cancel() = 0;
  // True until the timer fired or was cancelled.
  virtual bool isActive() const = 0;
  // The implementation's name, for diagnostics.
  virtual std::string typeName() const = 0;
};

class Scheduler {
 public:
  virtual ~Scheduler() = default;
  // Calls `fire` once, `delay` from now, on the interface thread; never from within this call.
  [[nodiscard]] virtual std::unique_ptr<ScheduledTimer> singleShot(std::chrono::milliseconds delay,
                                                                   std::function<void()> fire) = 0;
};
