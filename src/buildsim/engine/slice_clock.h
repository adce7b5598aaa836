// The clock a search worker slices its searching by. The real one reads the monotonic clock in
// whole milliseconds, so a jump of the wall clock neither stalls nor hurries the slices; tests
// put in one that counts level entries instead.
#pragma once

#include <chrono>
#include <cstdint>

class SliceClock {
 public:
  virtual ~SliceClock() = default;
  // A slice begins now.
  virtual void reset() = 0;
  // Whole milliseconds since the slice began. Read once at the entry of every search level.
  virtual std::int64_t elapsedMs() = 0;
};

class SteadySliceClock : public SliceClock {
 public:
  void reset() override { start_ = std::chrono::steady_clock::now(); }
  std::int64_t elapsedMs() override {
    return std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start_)
        .count();
  }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};
