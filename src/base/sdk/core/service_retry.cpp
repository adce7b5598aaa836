/*
 * Keeps a streak of failed requests and turns it into at most one waiting timer. failed counts a
 * failure and keeps its Retry-After; pauseThen turns the count and that Retry-After into a pause
 * and arms a one-shot timer on the installed scheduler, else the fallback; clearStreak and end
 * reset once the service answers. The timer handle lives in timer_, so replacing or dropping it
 * cancels the earlier pause.
 */
#include "base/sdk/core/service_retry.h"

#include <algorithm>

#include "base/sdk/core/logger.h"

ServiceRetry::ServiceRetry(std::string what) : ServiceRetry(std::move(what), Backoff(), nullptr) {}

ServiceRetry::ServiceRetry(std::string what, Backoff backoff, Scheduler* fallback)
    : what_(std::move(what)), backoff_(backoff), fallback_(fallback) {}

std::chrono::milliseconds ServiceRetry::pause(int failures, std::chrono::milliseconds retryAfter,
                                              Backoff backoff) {
  // A negative Retry-After counts as none, and one above an hour is cut down to it: a 2-hour
  // request gives a pause of at least 3600000 ms.
  const auto asked = std::clamp(retryAfter, std::chrono::milliseconds(0), kLongestRetryAfter);
  return std::max(retryPause(failures, backoff.first, backoff.longest), asked);
}

void ServiceRetry::failed(const ResponseData& failure) {
  ++failures_;
  retryAfter_ = failure.retryAfter;
}

bool ServiceRetry::pauseThen(std::function<void()> again) {
  return pauseThen(std::move(again), backoff_);
}

bool ServiceRetry::pauseThen(std::function<void()> again, Backoff backoff) {
  // Dropped first, so an earlier pause is cancelled even when no scheduler is found and false is
  // returned.
  timer_.reset();
  Scheduler* scheduler = Scheduler::installed() ? Scheduler::installed() : fallback_;
  if (!scheduler) {
    // Logged once per streak; clearStreak resets the flag.
    if (!toldNoScheduler_) {
      toldNoScheduler_ = true;
      Logger::get("ServiceRetry").severe("no scheduler: " + what_ + " is not tried again");
    }
    return false;
  }
  lastPause_ = pause(failures_, retryAfter_, backoff);
  timer_ = scheduler->singleShot(lastPause_, std::move(again));
  return true;
}

bool ServiceRetry::retry(const ResponseData& failure, std::function<void()> again) {
  failed(failure);
  return pauseThen(std::move(again));
}

void ServiceRetry::cancel() {
  timer_.reset();
}

void ServiceRetry::clearStreak() {
  failures_ = 0;
  retryAfter_ = std::chrono::milliseconds(0);
  toldNoScheduler_ = false;
}

void ServiceRetry::end() {
  cancel();
  clearStreak();
}
