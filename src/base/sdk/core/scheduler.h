// One-shot timers on the interface thread, behind a seam so that code waiting on time can be
// tested on a manual clock (ManualScheduler) and run on the event loop's timers (QtScheduler).
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <utility>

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
  // Calls `fire` once on the interface thread, as soon as it is free; never from within this call.
  // The one call any thread may make: a worker hands what it found over to the interface thread
  // through it (a write a full disk refused, to be tried again on a timer).
  virtual void post(std::function<void()> fire) = 0;

  // The program's one scheduler of waits and retries: the debounced saves, the sync's and the
  // stored sign-in's retries all run on it, so that one clock drives them all (the event loop's in
  // the program, a manual one in tests). Null until installed; its users then log and skip what
  // needs it. Interface thread only.
  static void install(std::shared_ptr<Scheduler> scheduler) { installed_ = std::move(scheduler); }
  static Scheduler* installed() { return installed_.get(); }
  // The same, shared with a worker that posts to it later.
  static std::shared_ptr<Scheduler> installedShared() { return installed_; }

 private:
  static inline std::shared_ptr<Scheduler> installed_;
};
