// The one process-wide list of the threads the program starts, so that the end of `main` can tell
// every one of them to stop and wait until each has ended, before `exit` destroys the statics they
// use (a data-set load still writing the load cache while its destructor runs crashed the exit).
//
// Whoever starts a thread, or owns an object that runs one (a thread pool, a network client, the
// web engine), keeps a ThreadStop for as long as the thread may run. `stop` asks the thread to end
// soon and returns at once (it sets a flag, wakes a wait); `join` waits until the thread has ended,
// and runs on the thread that calls stopAll, the interface thread at the program's end. Long work
// without a wait of its own (a load of tables, hashing a set) reads `ending()` between its steps.
// A one-off job goes through `run`, which keeps its thread in the list until it has ended.
//
// A ThreadStop is destroyed by its owner on a thread other than the one it stops (never by that
// thread itself): its destructor waits while stopAll is calling its `stop` or `join`.
#pragma once

#include <functional>
#include <memory>
#include <string>

class ThreadStop {
 public:
  using Action = std::function<void()>;

  // Lists a thread under `name` (which the log uses). Either action may be empty.
  ThreadStop(std::string name, Action stop, Action join);
  // Leaves the list; the owner then stops and joins the thread itself, if it still runs.
  ~ThreadStop();
  ThreadStop(const ThreadStop&) = delete;
  ThreadStop& operator=(const ThreadStop&) = delete;

  // Calls every listed thread's `stop`, then every `join`, and again for the threads listed while
  // it ran, until every thread listed has been stopped and joined. `ending()` holds meanwhile.
  // Returns how many threads it stopped. Called once the event loop has ended.
  static int stopAll();
  // True while stopAll runs: a job made of many steps ends at its next one.
  static bool ending();
  // Runs `job` on a thread of its own, which stopAll joins (the job reads `ending()` between its
  // steps). A thread that has ended is joined at the next call.
  static void run(std::string name, std::function<void()> job);

  struct Node;

 private:
  std::shared_ptr<Node> node_;
};
