// How notifier events reach the interface thread's event loop.
//
// Notifier events are delivered asynchronously: `rebuild` queues and returns, and subscribers
// run in a later turn of the loop, in the order the events were queued. The program installs the
// Qt bridge (installQtFlowDispatcher); tests of plain code install a ManualFlowQueue and drain
// it. Tasks posted before any dispatcher exists wait and are handed to the first one installed.
#pragma once

#include <cstddef>
#include <deque>
#include <functional>

using FlowTask = std::function<void()>;
using FlowPost = std::function<void(FlowTask)>;

// Installs `post` and returns the previous dispatcher (none: tasks wait for the next one). The
// installing thread becomes the notifiers' thread, which debug builds assert.
FlowPost setFlowDispatcher(FlowPost post);
bool hasFlowDispatcher();
void postFlowTask(FlowTask task);
// Debug builds: aborts when called off the notifiers' thread. Release builds: nothing.
void assertFlowThread();

// A dispatcher that keeps tasks until drained; installs itself for its lifetime.
class ManualFlowQueue {
 public:
  ManualFlowQueue();
  ~ManualFlowQueue();
  ManualFlowQueue(const ManualFlowQueue&) = delete;
  ManualFlowQueue& operator=(const ManualFlowQueue&) = delete;

  // Runs queued tasks, and those they queue, until none is left; returns how many ran.
  int drain();
  std::size_t pending() const { return tasks_.size(); }

 private:
  std::deque<FlowTask> tasks_;
  FlowPost previous_;
};
