// Runs functions on the interface thread's loop, in the order posted. The coordinator's port
// listeners are such tasks, so coordinator code needs no lock. Posting is thread-safe.
#pragma once

#include <chrono>
#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <mutex>

class MainLoopPoster {
 public:
  virtual ~MainLoopPoster() = default;
  virtual void post(std::function<void()> task) = 0;
};

// A loop the test drives by hand.
class ManualLoop : public MainLoopPoster {
 public:
  void post(std::function<void()> task) override;
  // Runs tasks, those posted meanwhile included, until none is queued; returns how many ran.
  std::size_t runUntilIdle();
  // Runs tasks as they come until `done` holds (checked after each task) or the time is up.
  bool runUntil(const std::function<bool()>& done,
                std::chrono::milliseconds timeout = std::chrono::milliseconds(20000));
  std::size_t pending() const;

 private:
  bool runOne();

  mutable std::mutex mutex_;
  std::condition_variable posted_;
  std::deque<std::function<void()>> tasks_;
};
