// Elapsed time of a search, on the monotonic clock: runs between start and stop, adds up over
// several runs until reset.
#pragma once

#include <chrono>
#include <cstdint>

class Stopwatch {
 public:
  void start() {
    if (!running_) {
      started_ = Clock::now();
      running_ = true;
    }
  }
  void stop() {
    if (running_) {
      total_ += Clock::now() - started_;
      running_ = false;
    }
  }
  void reset() {
    total_ = Clock::duration::zero();
    if (running_) started_ = Clock::now();
  }
  bool isRunning() const { return running_; }
  std::int64_t elapsedMilliseconds() const {
    Clock::duration elapsed = total_;
    if (running_) elapsed += Clock::now() - started_;
    return std::chrono::duration_cast<std::chrono::milliseconds>(elapsed).count();
  }

 private:
  using Clock = std::chrono::steady_clock;
  Clock::time_point started_{};
  Clock::duration total_ = Clock::duration::zero();
  bool running_ = false;
};
