/*
 * Starts a named worker thread that runs an entry function against a shared State holding the
 * worker's control handles and a finished flag; kill() sets the cancel flag and closes the inbox,
 * join() waits, and the destructor does both in that order.
 */
#include "domain/buildsim/workers/worker_thread.h"

#include <pthread.h>

#include <exception>

#include "base/buildsim/records/search_log.h"

WorkerThread::WorkerThread(std::string name, WorkerEntry entry, MainSubMessage start,
                           std::function<std::unique_ptr<SliceClock>()> makeClock, std::size_t searchThreads,
                           std::int64_t helperDelayMs)
    : state_(std::make_shared<State>()) {
  state_->control.makeClock = std::move(makeClock);
  state_->control.searchThreads = searchThreads;
  state_->control.helperDelayMs = helperDelayMs;
  // The lambda keeps its own reference to the State, so the thread's control and finished flag do
  // not depend on this object's members.
  thread_ = std::thread([state = state_, name = std::move(name), entry, start = std::move(start)]() mutable {
    // Thread names are limited to 15 characters.
    pthread_setname_np(pthread_self(), name.substr(0, 15).c_str());
    try {
      entry(std::move(start), state->control);
    } catch (const std::exception& error) {
      searchLog().severe(name + " stopped by an error: " + error.what());
    } catch (...) {
      searchLog().severe(name + " stopped by an unknown error");
    }
    // Set after the entry returns or throws, so finished() turns true on either path.
    state->finished.store(true);
  });
}

WorkerThread::~WorkerThread() {
  // Kill comes first so a worker waiting on its inbox stops before join waits for it.
  kill();
  join();
}

void WorkerThread::kill() {
  state_->control.cancel.store(true);
  state_->control.inbox->close();
}

void WorkerThread::join() {
  if (thread_.joinable()) thread_.join();
}
