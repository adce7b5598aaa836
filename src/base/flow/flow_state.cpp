/*
 * Implements notifier channels. A FlowState creates a shared FlowChannel on demand, rebuild posts
 * a task holding only a weak reference to it, and delivery runs every still-active handler. A
 * subscription holds the channel weakly and shares its entry with it. Removing the last entry
 * closes the channel and detaches it, so the next controller() call builds a new one. A destroyed
 * notifier marks its channel closed.
 */
#include "base/flow/flow_state.h"

#include <algorithm>
#include <cstdio>
#include <utility>

#include "base/flow/flow_dispatcher.h"

FlowSubscription& FlowSubscription::operator=(FlowSubscription&& other) noexcept {
  if (this != &other) {
    cancel();
    channel_ = std::move(other.channel_);
    entry_ = std::move(other.entry_);
  }
  return *this;
}

void FlowSubscription::cancel() {
  if (!entry_) return;
  entry_->active = false;
  // Holding the channel keeps it alive while it closes and its notifier lets go of it.
  if (auto channel = channel_.lock()) channel->remove(entry_.get());
  entry_.reset();
  channel_.reset();
}

bool FlowSubscription::active() const {
  return entry_ && entry_->active;
}

void FlowChannel::add() {
  assertFlowThread();
  if (closed_) return;
  // The weak capture means an event whose channel has been destroyed by delivery time does
  // nothing.
  postFlowTask([weak = weak_from_this()] {
    if (auto channel = weak.lock()) channel->deliver();
  });
}

void FlowChannel::deliver() {
  if (closed_) return;  // closed after the event was queued: dropped
  // Subscribers present now; one that cancels during the delivery is skipped.
  const auto entries = entries_;
  for (const auto& entry : entries) {
    if (entry->active) entry->handler();
  }
}

FlowSubscription FlowChannel::listen(std::function<void()> handler) {
  assertFlowThread();
  auto entry = std::make_shared<FlowSubscription::Entry>();
  entry->handler = std::move(handler);
  // A closed channel hands back an empty subscription, whose active() is false and whose cancel
  // does nothing.
  if (closed_) {
    entry->active = false;
    return {};
  }
  entries_.push_back(entry);
  return FlowSubscription(weak_from_this(), std::move(entry));
}

void FlowChannel::remove(const FlowSubscription::Entry* entry) {
  assertFlowThread();
  std::erase_if(entries_, [entry](const auto& e) { return e.get() == entry; });
  if (entries_.empty() && !closed_) close();
}

void FlowChannel::close() {
  // Only reached from FlowSubscription::cancel, which holds this channel alive meanwhile.
  closed_ = true;
  if (owner_ && owner_->controller_.get() == this) {
    FlowState* owner = std::exchange(owner_, nullptr);
    owner->controller_.reset();  // the next access creates a fresh channel
  }
}

FlowState::~FlowState() {
  if (controller_) {
    controller_->owner_ = nullptr;
    controller_->closed_ = true;
  }
}

void FlowState::rebuild() {
  controller().add();
}

FlowChannel& FlowState::controller() {
  if (!controller_) controller_ = std::shared_ptr<FlowChannel>(new FlowChannel(this));
  return *controller_;
}

std::string FlowState::toString() const {
  // The address is mixed with an xor-shift and a multiply, and bits 40 to 59 are printed, so the
  // tag follows the object's identity rather than its value.
  auto h = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(this));
  h ^= h >> 29;
  h *= 0x9E3779B97F4A7C15ull;
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "FlowData:(%05llx)",
                static_cast<unsigned long long>((h >> 40) & 0xFFFFF));
  return buffer;
}

std::string FlowInt::toJson() const {
  return "{\"value\":" + std::to_string(value) + "}";
}

std::string FlowBool::toJson() const {
  return value ? "{\"value\":true}" : "{\"value\":false}";
}
