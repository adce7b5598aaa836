/*
 * Keeps one process-wide dispatcher slot, created on first use, that posts tasks or buffers them
 * until a dispatcher is installed. Installing a dispatcher flushes the buffer into it in posting
 * order. ManualFlowQueue swaps itself in on construction and puts the previous dispatcher back on
 * destruction, so nested queues restore correctly only when destroyed in reverse order of
 * creation.
 */
#include "base/flow/flow_dispatcher.h"

#include <cassert>
#include <thread>
#include <utility>
#include <vector>

namespace {

struct DispatcherState {
  FlowPost post;
  std::vector<FlowTask> waiting;  // posted while no dispatcher was installed
  std::thread::id thread;
};

DispatcherState& state() {
  static DispatcherState s;
  return s;
}

}  // namespace

FlowPost setFlowDispatcher(FlowPost post) {
  auto& s = state();
  FlowPost previous = std::exchange(s.post, std::move(post));
  s.thread = std::this_thread::get_id();
  if (s.post && !s.waiting.empty()) {
    // The buffer is moved into a local first, so the loop iterates a vector that nothing posted
    // during the flush can change.
    auto waiting = std::move(s.waiting);
    s.waiting.clear();
    for (auto& task : waiting) s.post(std::move(task));
  }
  return previous;
}

bool hasFlowDispatcher() {
  return static_cast<bool>(state().post);
}

void postFlowTask(FlowTask task) {
  auto& s = state();
  if (s.post) {
    s.post(std::move(task));
  } else {
    s.waiting.push_back(std::move(task));
  }
}

void assertFlowThread() {
#ifndef NDEBUG
  const auto& s = state();
  assert((!s.post || s.thread == std::this_thread::get_id()) && "notifiers are interface-thread only");
#endif
}

ManualFlowQueue::ManualFlowQueue() {
  previous_ = setFlowDispatcher([this](FlowTask task) { tasks_.push_back(std::move(task)); });
}

ManualFlowQueue::~ManualFlowQueue() {
  setFlowDispatcher(std::move(previous_));
}

int ManualFlowQueue::drain() {
  int ran = 0;
  // Tasks queued by a running task go to the back of tasks_ and still run in this same drain.
  while (!tasks_.empty()) {
    FlowTask task = std::move(tasks_.front());
    tasks_.pop_front();
    task();
    ++ran;
  }
  return ran;
}
