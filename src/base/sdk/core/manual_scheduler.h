// A scheduler whose clock moves only when told to: tests advance it and never sleep. What other
// threads post waits until the clock is next advanced (by any amount, 0 too).
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <mutex>
#include <vector>

#include "base/sdk/core/scheduler.h"

class ManualScheduler : public Scheduler {
 public:
  std::unique_ptr<ScheduledTimer> singleShot(std::chrono::milliseconds delay,
                                             std::function<void()> fire) override;
  void post(std::function<void()> fire) override;

  // Runs what was posted, then moves the clock forward by `by`, firing every timer that falls due
  // on the way in order of due time (then of creation), each with the clock set to its due time.
  // Timers started by a firing timer or a posted call fire too when they fall due before the end.
  void advance(std::chrono::milliseconds by);
  std::chrono::milliseconds now() const { return now_; }
  // Timers that have neither fired nor been cancelled.
  int activeCount() const;

 private:
  struct Entry {
    std::chrono::milliseconds due;
    std::uint64_t sequence;
    std::function<void()> fire;
    bool active = true;
  };
  class Timer;

  std::chrono::milliseconds now_{0};
  std::uint64_t sequence_ = 0;
  std::vector<std::shared_ptr<Entry>> entries_;
  std::mutex postedMutex_;
  std::vector<std::function<void()>> posted_;
};
