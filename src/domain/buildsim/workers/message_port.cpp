/*
 * Implements the worker inbox, the coordinator's loop port and the hand-driven test loop. The
 * inbox is a mutex-guarded queue with a condition variable: send wakes one waiting receiver, and
 * close wakes all of them. A loop port turns each send into a posted task that holds a shared
 * pointer to the port, so the port lives until the task runs. ManualLoop keeps its tasks in a
 * queue and runs them on whichever thread calls it.
 */
#include "domain/buildsim/workers/message_port.h"

#include "domain/buildsim/workers/main_loop_poster.h"

bool WorkerInbox::send(MainSubMessage message) {
  {
    std::lock_guard lock(mutex_);
    if (closed_) return false;
    queue_.push_back(std::move(message));
  }
  ready_.notify_one();
  return true;
}

void WorkerInbox::close() {
  {
    std::lock_guard lock(mutex_);
    closed_ = true;
    // Queued messages are discarded, so nothing sent before the close is received after it.
    queue_.clear();
  }
  ready_.notify_all();
}

bool WorkerInbox::closed() const {
  std::lock_guard lock(mutex_);
  return closed_;
}

std::optional<MainSubMessage> WorkerInbox::receive() {
  std::unique_lock lock(mutex_);
  ready_.wait(lock, [this] { return closed_ || !queue_.empty(); });
  // A closed inbox returns nothing even if it was woken for a message.
  if (closed_) return std::nullopt;
  MainSubMessage message = std::move(queue_.front());
  queue_.pop_front();
  return message;
}

std::optional<MainSubMessage> WorkerInbox::poll() {
  std::lock_guard lock(mutex_);
  if (closed_ || queue_.empty()) return std::nullopt;
  MainSubMessage message = std::move(queue_.front());
  queue_.pop_front();
  return message;
}

LoopPort::LoopPort(std::shared_ptr<MainLoopPoster> loop, Handler handler)
    : loop_(std::move(loop)), handler_(std::move(handler)) {}

bool LoopPort::send(MainSubMessage message) {
  if (closed_.load()) return false;
  // shared_from_this requires the port to be owned by a shared_ptr; the captured pointer keeps it
  // alive while the task waits in the queue.
  loop_->post([self = shared_from_this(), message = std::move(message)]() mutable {
    // Checked again because close may come between the post and the run.
    if (!self->closed_.load()) self->handler_(std::move(message));
  });
  return true;
}

void LoopPort::close() {
  closed_.store(true);
}

bool LoopPort::closed() const {
  return closed_.load();
}

void ManualLoop::post(std::function<void()> task) {
  {
    std::lock_guard lock(mutex_);
    tasks_.push_back(std::move(task));
  }
  posted_.notify_all();
}

bool ManualLoop::runOne() {
  std::function<void()> task;
  {
    std::lock_guard lock(mutex_);
    if (tasks_.empty()) return false;
    task = std::move(tasks_.front());
    tasks_.pop_front();
  }
  // Runs outside the lock so the task can post more tasks without deadlocking.
  task();
  return true;
}

std::size_t ManualLoop::runUntilIdle() {
  std::size_t count = 0;
  while (runOne()) ++count;
  return count;
}

bool ManualLoop::runUntil(const std::function<bool()>& done, std::chrono::milliseconds timeout) {
  const auto deadline = std::chrono::steady_clock::now() + timeout;
  for (;;) {
    if (done()) return true;
    if (runOne()) continue;
    std::unique_lock lock(mutex_);
    // Wakes on a new task or at the deadline; on timeout, done is checked one last time.
    if (!posted_.wait_until(lock, deadline, [this] { return !tasks_.empty(); })) return done();
  }
}

std::size_t ManualLoop::pending() const {
  std::lock_guard lock(mutex_);
  return tasks_.size();
}
