// A slow disk for the durable writes of the running test: every flush to the disk (fsync) is held
// until the test releases it, and the replacements that went through are counted. A hold that is
// never released ends after `limit` (and says so), so that a write on the calling thread, which
// the hold would block for good, shows up as a failure and not as a test that never ends.
// Installed while alive (durable_file::useSystemCalls).
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>

#include "base/sdk/core/durable_file.h"

class HeldFlush : public durable_file::SystemCalls {
 public:
  explicit HeldFlush(std::chrono::milliseconds limit = std::chrono::seconds(20)) : limit_(limit) {
    durable_file::useSystemCalls(this);
  }
  ~HeldFlush() override {
    release();
    durable_file::useSystemCalls(nullptr);
  }
  HeldFlush(const HeldFlush&) = delete;
  HeldFlush& operator=(const HeldFlush&) = delete;

  int fsync(int fd) override {
    {
      std::unique_lock lock(mutex_);
      ++held_;
      if (!changed_.wait_for(lock, limit_, [&] { return released_; })) timedOut_ = true;
    }
    return SystemCalls::fsync(fd);
  }
  int rename(const char* from, const char* to) override {
    const int done = SystemCalls::rename(from, to);
    if (done == 0) ++renamed_;
    return done;
  }

  // Lets every flush held now or later through.
  void release() {
    {
      std::lock_guard lock(mutex_);
      released_ = true;
    }
    changed_.notify_all();
  }
  // Flushes that reached the disk so far, held or let through.
  int held() const {
    std::lock_guard lock(mutex_);
    return held_;
  }
  // Whether a hold ended for want of a release.
  bool timedOut() const {
    std::lock_guard lock(mutex_);
    return timedOut_;
  }
  // Replacements that went through.
  int renamed() const { return renamed_.load(); }

 private:
  const std::chrono::milliseconds limit_;
  mutable std::mutex mutex_;
  std::condition_variable changed_;
  bool released_ = false;
  bool timedOut_ = false;
  int held_ = 0;
  std::atomic<int> renamed_{0};
};
