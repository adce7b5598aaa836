// One-way message ports. A worker reads its inbox on its own thread; the coordinator's ports hand
// each message to a handler on the interface loop. A closed port drops what is sent to it, and
// a message already on its way is dropped when it arrives after the close, so nothing from a
// killed worker is ever handled.
#pragma once

#include <atomic>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>

#include "domain/buildsim/workers/main_sub_message.h"

class MainLoopPoster;

class MessagePort {
 public:
  virtual ~MessagePort() = default;
  // False when the port is closed; the message is then dropped.
  virtual bool send(MainSubMessage message) = 0;
  virtual void close() = 0;
  virtual bool closed() const = 0;
};

// A worker's own port: a queue it blocks on.
class WorkerInbox : public MessagePort {
 public:
  bool send(MainSubMessage message) override;
  void close() override;
  bool closed() const override;
  // The next message; blocks until one comes. None once the port is closed.
  std::optional<MainSubMessage> receive();
  // The next message already queued, without waiting.
  std::optional<MainSubMessage> poll();

 private:
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<MainSubMessage> queue_;
  bool closed_ = false;
};

// A coordinator's receive port: every message becomes one task of the interface loop that calls
// the handler, in the order sent.
class LoopPort : public MessagePort, public std::enable_shared_from_this<LoopPort> {
 public:
  using Handler = std::function<void(MainSubMessage)>;
  LoopPort(std::shared_ptr<MainLoopPoster> loop, Handler handler);

  bool send(MainSubMessage message) override;
  // Call on the interface loop: tasks still queued for this port then do nothing.
  void close() override;
  bool closed() const override;

 private:
  std::shared_ptr<MainLoopPoster> loop_;
  Handler handler_;
  std::atomic<bool> closed_{false};
};
