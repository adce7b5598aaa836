// A search worker thread with its own memory. Killing it sets its cancel flag, which the search
// reads at every level entry and in the decoration solver, and closes its inbox: the worker then
// sends nothing more, unwinds and frees what it made. The thread is joined later, never on the
// interface thread while it still runs.
#pragma once

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <thread>

#include "domain/buildsim/engine/slice_clock.h"
#include "domain/buildsim/workers/main_sub_message.h"
#include "domain/buildsim/workers/message_port.h"

// What a worker thread shares with the one that started it: nothing but these handles.
struct WorkerControl {
  std::atomic<bool> cancel{false};
  // The worker's own port; its handle goes to the coordinator in the handshake.
  std::shared_ptr<WorkerInbox> inbox = std::make_shared<WorkerInbox>();
  // The build worker's slice clock; unset, the monotonic clock (tests count level entries).
  std::function<std::unique_ptr<SliceClock>()> makeClock;
  // How many threads the build worker searches with, and after how many milliseconds of a job its
  // helpers start (below 0: the worker's own delay).
  std::size_t searchThreads = 1;
  std::int64_t helperDelayMs = -1;

  bool cancelled() const { return cancel.load(std::memory_order_relaxed); }
};

using WorkerEntry = void (*)(MainSubMessage start, WorkerControl& control);

class WorkerThread {
 public:
  // Starts a thread named `name` running `entry` with `start`.
  WorkerThread(std::string name, WorkerEntry entry, MainSubMessage start,
               std::function<std::unique_ptr<SliceClock>()> makeClock = {}, std::size_t searchThreads = 1,
               std::int64_t helperDelayMs = -1);
  // Kills and joins.
  ~WorkerThread();
  WorkerThread(const WorkerThread&) = delete;
  WorkerThread& operator=(const WorkerThread&) = delete;

  // Stops the worker at once: it does no further work and sends nothing.
  void kill();
  // True once the thread's function has returned, so join() will not wait.
  bool finished() const { return state_->finished.load(); }
  void join();

 private:
  struct State {
    WorkerControl control;
    std::atomic<bool> finished{false};
  };
  std::shared_ptr<State> state_;
  std::thread thread_;
};
