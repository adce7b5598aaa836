// The one list of the program's threads that its end stops and joins.
#include <gtest/gtest.h>

#include <atomic>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <thread>

#include "base/sdk/core/thread_stop.h"
#include "support/wait_until.h"

namespace {

// A thread that runs until told to stop, listed as the program's threads are.
struct Sleeper {
  explicit Sleeper(const char* name)
      : thread([this] {
          std::unique_lock lock(mutex);
          wake.wait(lock, [&] { return stopping; });
        }),
        listed(std::in_place, name, [this] { stop(); }, [this] { join(); }) {}
  ~Sleeper() {
    listed.reset();
    stop();
    join();
  }
  void stop() {
    {
      std::lock_guard lock(mutex);
      stopping = true;
    }
    wake.notify_all();
  }
  void join() {
    if (thread.joinable()) thread.join();
  }
  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  std::thread thread;
  std::optional<ThreadStop> listed;
};

// Every thread is told before any is waited for, threads listed while the end runs (by a join
// that starts a last write, say) are stopped and joined as well, and a job started through
// `run` is joined, having seen the end at its next step.
TEST(ThreadStop, StopsAndJoinsEveryListedThreadAndJob) {
  std::optional<Sleeper> first;
  std::optional<Sleeper> listedLate;
  // Listed before the other, its join waits for the other's stop: stopAll would wait in vain if
  // it waited for one thread before telling them all.
  std::atomic<bool> told{false};
  ThreadStop waitsForTheOther(
      "waits for the other", [&] { told = true; },
      [&] {
        EXPECT_TRUE(waitUntil([&] {
          std::lock_guard lock(first->mutex);
          return first->stopping;
        }));
        listedLate.emplace("late");
      });
  first.emplace("first");
  std::atomic<int> steps{0};
  std::atomic<bool> jobSawTheEnd{false};
  ThreadStop::run("job", [&] {
    while (!ThreadStop::ending()) ++steps;
    jobSawTheEnd = true;
  });
  ASSERT_TRUE(waitUntil([&] { return steps.load() > 0; }));

  EXPECT_FALSE(ThreadStop::ending());
  EXPECT_GE(ThreadStop::stopAll(), 4);
  EXPECT_FALSE(ThreadStop::ending());
  EXPECT_TRUE(told);
  EXPECT_FALSE(first->thread.joinable());
  ASSERT_TRUE(listedLate.has_value());
  EXPECT_FALSE(listedLate->thread.joinable());
  EXPECT_TRUE(jobSawTheEnd);
}

}  // namespace
