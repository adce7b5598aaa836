// The one loop in which the program sends a request to the service again after it failed: the
// debounced saves, the user-data sync, the check of the stored sign-in and the data files'
// downloads each hold one, so that no part presses a failing service harder than another.
//
// A failure counts in the streak of failures in a row and brings what the service asked for with
// it (a Retry-After with its 503 or 429). The next attempt waits the longer of the back-off of the
// streak (retryPause: for the service's requests 5 s doubling up to 5 minutes) and that Retry-After,
// which is never honoured beyond kLongestRetryAfter: a service that names a day is asked again
// within the hour. The pause runs on the program's scheduler (Scheduler::installed), else on the
// loop's own fallback; without either the request is not tried again, which is said once a streak.
// Interface thread only.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

#include "base/sdk/core/response_data.h"
#include "base/sdk/core/retry_pause.h"
#include "base/sdk/core/scheduler.h"

class ServiceRetry {
 public:
  // The longest Retry-After honoured.
  static constexpr std::chrono::milliseconds kLongestRetryAfter{3600000};

  // The pauses of the failures in a row: `first`, doubling up to `longest`.
  struct Backoff {
    std::chrono::milliseconds first = kServiceRetryFirst;
    std::chrono::milliseconds longest = kServiceRetryLongest;
  };

  // `what` names the request in the log ("the sync"); the back-off is the service requests'.
  explicit ServiceRetry(std::string what);
  // `fallback` (may be null) runs the pauses while no scheduler is installed; it must outlive the
  // loop.
  ServiceRetry(std::string what, Backoff backoff, Scheduler* fallback);
  ServiceRetry(const ServiceRetry&) = delete;
  ServiceRetry& operator=(const ServiceRetry&) = delete;

  // The pause after `failures` failures in a row whose latest asked for `retryAfter`.
  static std::chrono::milliseconds pause(int failures, std::chrono::milliseconds retryAfter, Backoff backoff);

  // A failed attempt: one more in the streak, and the latest failure's Retry-After.
  void failed(const ResponseData& failure);
  // Starts the pause before `again` (replacing one under way): pause(failures, latest Retry-After,
  // `backoff`, by default the loop's). False when there is no scheduler to run it.
  bool pauseThen(std::function<void()> again);
  bool pauseThen(std::function<void()> again, Backoff backoff);
  // failed, then pauseThen.
  bool retry(const ResponseData& failure, std::function<void()> again);

  // Drops the pause under way; the streak stays.
  void cancel();
  // The streak is over (the service took the request): no failures, no Retry-After. A pause under
  // way still runs.
  void clearStreak();
  // Both: nothing is tried again, and the next failure starts a new streak.
  void end();

  int failures() const { return failures_; }
  // Whether a pause is under way.
  bool pausing() const { return timer_ && timer_->isActive(); }
  // The latest pause taken (zero before the first).
  std::chrono::milliseconds lastPause() const { return lastPause_; }

 private:
  std::string what_;
  Backoff backoff_;
  Scheduler* fallback_;
  int failures_ = 0;
  std::chrono::milliseconds retryAfter_{0};
  std::chrono::milliseconds lastPause_{0};
  std::unique_ptr<ScheduledTimer> timer_;
  bool toldNoScheduler_ = false;
};
