// State notifiers: a piece of state tells the views that show it to rebuild.
//
// A notifier holds nothing but a broadcast channel, created on first use and dropped when its
// last subscriber leaves, so an unobserved notifier costs nothing. Whoever changes the state
// assigns it and calls `rebuild`; every view subscribed through a FlowWidget rebuilds. Events
// carry no payload and are delivered asynchronously (flow_dispatcher.h). Interface thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

class FlowChannel;
class FlowState;

// One subscriber's place on a channel; cancelled when destroyed. Move-only.
class FlowSubscription {
 public:
  FlowSubscription() = default;
  FlowSubscription(FlowSubscription&& other) noexcept = default;
  FlowSubscription& operator=(FlowSubscription&& other) noexcept;
  FlowSubscription(const FlowSubscription&) = delete;
  FlowSubscription& operator=(const FlowSubscription&) = delete;
  ~FlowSubscription() { cancel(); }

  // Leaves the channel; when this was its last subscriber, the channel closes, drops the events
  // still queued on it, and its notifier forgets it.
  void cancel();
  bool active() const;

 private:
  friend class FlowChannel;
  struct Entry {
    std::function<void()> handler;
    bool active = true;
  };
  FlowSubscription(std::weak_ptr<FlowChannel> channel, std::shared_ptr<Entry> entry)
      : channel_(std::move(channel)), entry_(std::move(entry)) {}

  std::weak_ptr<FlowChannel> channel_;
  std::shared_ptr<Entry> entry_;
};

// A broadcast event channel: each event reaches every subscriber present when it is delivered.
class FlowChannel : public std::enable_shared_from_this<FlowChannel> {
 public:
  // Queues one event; a closed channel takes none.
  void add();
  [[nodiscard]] FlowSubscription listen(std::function<void()> handler);
  bool isClosed() const { return closed_; }
  std::size_t subscriberCount() const { return entries_.size(); }

 private:
  friend class FlowState;
  friend class FlowSubscription;
  explicit FlowChannel(FlowState* owner) : owner_(owner) {}
  void deliver();
  void remove(const FlowSubscription::Entry* entry);
  void close();

  FlowState* owner_;  // null once the notifier is gone
  bool closed_ = false;
  std::vector<std::shared_ptr<FlowSubscription::Entry>> entries_;
};

class FlowState {
 public:
  FlowState() = default;
  virtual ~FlowState();
  // A notifier is an identity that views subscribe to: it is neither copied nor moved.
  FlowState(const FlowState&) = delete;
  FlowState& operator=(const FlowState&) = delete;

  // Queues one event on the channel (creating it when absent). Returns at once; with nobody
  // subscribed it has no visible effect.
  void rebuild();
  // The broadcast channel, created when absent.
  FlowChannel& controller();
  bool hasController() const { return controller_ != nullptr; }

  // "FlowData:(" + five hex digits of a short identity hash + ")".
  std::string toString() const;
  // Diagnostics: {"value":v} for the notifiers with a value, {} otherwise.
  virtual std::string toJson() const { return "{}"; }

 private:
  friend class FlowChannel;
  std::shared_ptr<FlowChannel> controller_;
};

class FlowInt : public FlowState {
 public:
  explicit FlowInt(std::int64_t initial = 0) : value(initial) {}
  std::string toJson() const override;
  // Assigning notifies nobody: assign, then rebuild.
  std::int64_t value;
};

class FlowBool : public FlowState {
 public:
  explicit FlowBool(bool initial = false) : value(initial) {}
  std::string toJson() const override;
  bool value;
};

// Only the fact of a change matters.
class FlowVoid : public FlowState {};
