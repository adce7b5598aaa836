/*
 * Fires timers from advance over an unsorted vector of entries, each shared with its Timer handle,
 * so cancelling only clears a flag that the next pass erases; calls posted from other threads
 * queue under a mutex.
 */
#include "base/sdk/core/manual_scheduler.h"

#include <algorithm>

class ManualScheduler::Timer : public ScheduledTimer {
 public:
  explicit Timer(std::shared_ptr<Entry> entry) : entry_(std::move(entry)) {}
  ~Timer() override { cancel(); }
  void cancel() override { entry_->active = false; }
  bool isActive() const override { return entry_->active; }
  std::string typeName() const override { return "ManualTimer"; }

 private:
  // Shared with the scheduler, so either may go first.
  std::shared_ptr<Entry> entry_;
};

std::unique_ptr<ScheduledTimer> ManualScheduler::singleShot(std::chrono::milliseconds delay,
                                                            std::function<void()> fire) {
  // Negative delays clamp to zero, so the timer is due at the next advance; the sequence orders
  // equal due times by creation.
  auto entry = std::make_shared<Entry>(
      Entry{now_ + std::max(delay, std::chrono::milliseconds(0)), sequence_++, std::move(fire)});
  entries_.push_back(entry);
  return std::make_unique<Timer>(std::move(entry));
}

void ManualScheduler::post(std::function<void()> fire) {
  std::lock_guard lock(postedMutex_);
  posted_.push_back(std::move(fire));
}

void ManualScheduler::advance(std::chrono::milliseconds by) {
  const auto end = now_ + by;
  for (;;) {
    std::vector<std::function<void()>> posted;
    {
      std::lock_guard lock(postedMutex_);
      // Posted calls run outside the lock, so a posted call may post again; that call runs on the
      // next pass.
      posted.swap(posted_);
    }
    for (auto& fire : posted) fire();
    std::erase_if(entries_, [](const auto& e) { return !e->active; });
    const auto next = std::min_element(entries_.begin(), entries_.end(), [](const auto& a, const auto& b) {
      return a->due != b->due ? a->due < b->due : a->sequence < b->sequence;
    });
    if (next == entries_.end() || (*next)->due > end) break;
    const auto entry = *next;
    entries_.erase(next);
    now_ = entry->due;
    // Cleared first, so the timer is inactive inside its own callback. For A and B both due at 10,
    // advance(20) fires A then B, each with now() at 10.
    entry->active = false;
    // The callback may start or cancel timers: entries_ is not touched past this point.
    auto fire = std::move(entry->fire);
    fire();
  }
  now_ = end;
}

int ManualScheduler::activeCount() const {
  return static_cast<int>(
      std::count_if(entries_.begin(), entries_.end(), [](const auto& e) { return e->active; }));
}
