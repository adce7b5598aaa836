#include "base/sdk/core/thread_stop.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <mutex>
#include <thread>
#include <vector>

#include "base/sdk/core/logger.h"

struct ThreadStop::Node {
  // Held while one of the actions runs, so that the owner's destructor waits for it.
  std::mutex mutex;
  std::string name;
  Action stop;
  Action join;
  bool listed = true;
};

namespace {

struct StopRoster {
  std::mutex mutex;
  std::vector<std::shared_ptr<ThreadStop::Node>> nodes;
  std::atomic<bool> ending{false};
};

// Never destroyed: a ThreadStop of a static object leaves the list while the process exits.
StopRoster& roster() {
  static auto* list = new StopRoster();
  return *list;
}

// The threads of ThreadStop::run. A job's thread marks itself done as its last step.
struct StopJob {
  std::thread thread;
  std::shared_ptr<std::atomic<bool>> done;
};

struct StopJobs {
  std::mutex mutex;
  std::vector<StopJob> running;
};

StopJobs& stopJobs() {
  static auto* list = new StopJobs();
  return *list;
}

void joinStopJobs() {
  std::vector<StopJob> all;
  {
    std::lock_guard lock(stopJobs().mutex);
    all = std::move(stopJobs().running);
    stopJobs().running.clear();
  }
  for (StopJob& job : all) job.thread.join();
}

Logger& threadStopLog() {
  return Logger::get("Threads");
}

}  // namespace

ThreadStop::ThreadStop(std::string name, Action stop, Action join) : node_(std::make_shared<Node>()) {
  node_->name = std::move(name);
  node_->stop = std::move(stop);
  node_->join = std::move(join);
  std::lock_guard lock(roster().mutex);
  roster().nodes.push_back(node_);
}

ThreadStop::~ThreadStop() {
  {
    std::lock_guard lock(node_->mutex);
    node_->listed = false;
    node_->stop = nullptr;
    node_->join = nullptr;
  }
  std::lock_guard lock(roster().mutex);
  std::erase(roster().nodes, node_);
}

int ThreadStop::stopAll() {
  StopRoster& list = roster();
  list.ending = true;
  const auto start = std::chrono::steady_clock::now();
  // Kept until the end, so that a node is never taken for another made at its address.
  std::vector<std::shared_ptr<Node>> handled;
  for (;;) {
    std::vector<std::shared_ptr<Node>> batch;
    {
      std::lock_guard lock(list.mutex);
      for (const auto& node : list.nodes) {
        if (std::find(handled.begin(), handled.end(), node) == handled.end()) batch.push_back(node);
      }
    }
    if (batch.empty()) break;
    // Every thread is told first, so that they wind down side by side.
    for (const auto& node : batch) {
      std::lock_guard lock(node->mutex);
      if (node->listed && node->stop) node->stop();
    }
    for (const auto& node : batch) {
      std::lock_guard lock(node->mutex);
      const auto joining = std::chrono::steady_clock::now();
      if (node->listed && node->join) node->join();
      const auto took = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - joining);
      // A thread that keeps the end waiting is worth knowing about; the others are not.
      if (took.count() >= 1000) threadStopLog().warning(node->name + " took " + std::to_string(took.count()) + " ms to stop");
      handled.push_back(node);
    }
  }
  list.ending = false;
  const auto took =
      std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
  threadStopLog().fine(std::to_string(handled.size()) + " thread(s) stopped and joined in " + std::to_string(took) + " ms");
  return static_cast<int>(handled.size());
}

bool ThreadStop::ending() {
  return roster().ending.load(std::memory_order_relaxed);
}

void ThreadStop::run(std::string name, std::function<void()> job) {
  // Nothing starts once the end has begun: the job is done here, before the end goes on.
  if (ending()) {
    job();
    return;
  }
  // Listed once: its join waits for every job still running.
  static ThreadStop* listed = new ThreadStop("jobs", {}, &joinStopJobs);
  (void)listed;
  std::lock_guard lock(stopJobs().mutex);
  std::erase_if(stopJobs().running, [](StopJob& ended) {
    if (!ended.done->load()) return false;
    ended.thread.join();
    return true;
  });
  auto done = std::make_shared<std::atomic<bool>>(false);
  stopJobs().running.push_back(StopJob{std::thread([name = std::move(name), job = std::move(job), done] {
                                 try {
                                   job();
                                 } catch (const std::exception& e) {
                                   threadStopLog().severe(name + " stopped by an error: " + e.what());
                                 }
                                 done->store(true);
                               }),
                               done});
}
