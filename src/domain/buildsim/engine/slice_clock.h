// The clock a search worker slices its searching by. The real one reads the monotonic clock in
// whole milliseconds, so a jump of the wall clock neither stalls nor hurries the slices; tests
// put in one that counts level entries instead.
#pragma once

#include <chrono>
#include <cstdint>
#include <ctime>

class SliceClock {
 public:
  virtual ~SliceClock() = default;
  // A slice begins now.
  virtual void reset() = 0;
  // Whole milliseconds since the slice began. Read once at the entry of every search level.
  virtual std::int64_t elapsedMs() = 0;
};

// The search reads its clock at every level entry, a few million times a second, so the real
// clock reads the kernel's coarse monotonic clock where there is one: as cheap as a memory read,
// and a few milliseconds of resolution are nothing against a slice of seconds.
class SteadySliceClock : public SliceClock {
 public:
  void reset() override { startMs_ = nowMs(); }
  std::int64_t elapsedMs() override { return nowMs() - startMs_; }

  // Whole milliseconds on the monotonic clock.
  static std::int64_t nowMs() {
#ifdef CLOCK_MONOTONIC_COARSE
    timespec now{};
    if (clock_gettime(CLOCK_MONOTONIC_COARSE, &now) == 0)
      return static_cast<std::int64_t>(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
#endif
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }

 private:
  std::int64_t startMs_ = nowMs();
};
