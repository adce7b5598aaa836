// The one limit on every wait of the program on the network: the service's JSON requests, the log
// upload, the data files' downloads and the pictures fetched from the remote folder. An exchange
// that makes no progress for kLimit (no connection, no byte of its body taken, no byte of its reply
// arrived) is given up: nothing waits for ever on a host that took the request and went silent.
// One that keeps moving, however slowly, is kept, whatever its length.
//
// The limit runs on a scheduler of its own choosing (by default the event loop's timers), so that
// tests move it by hand. Interface thread only.
#pragma once

#include <chrono>
#include <functional>
#include <memory>
#include <string>

class QNetworkReply;
class QNetworkRequest;
class Scheduler;
class ScheduledTimer;

class StallWatch {
 public:
  // How long an exchange may go without progress before it is given up.
  static constexpr std::chrono::milliseconds kLimit{30000};

  // The timers of the limit; by default the event loop's (null restores that). The program gives
  // it its one scheduler, tests a manual clock.
  static void setScheduler(std::shared_ptr<Scheduler> scheduler);
  // Tells `observer` of every reply taken into watch, before it makes progress (tests follow the
  // exchanges of parts whose network client is their own); none by default, and null removes it.
  static void setObserver(std::function<void(QNetworkReply*)> observer);

  // Asks `request` for a signal at every piece of its body sent, which the limit counts as
  // progress; Qt's own transfer time-out stays off (it counts on the event loop's clock alone).
  static void prepare(QNetworkRequest& request);
  // Gives `reply` up (aborts it) once kLimit passes without progress: from now, and again from
  // every piece of the body sent, the reply's head and every piece of its body received. `what`
  // names it in the one log line of a stall. The watch lives as long as the reply; the returned
  // handle tells whether it gave the reply up.
  static std::shared_ptr<const StallWatch> watch(QNetworkReply* reply, std::string what);

  // Whether the reply was given up for want of progress.
  bool stalled() const { return stalled_; }

  StallWatch() = default;
  ~StallWatch();
  StallWatch(const StallWatch&) = delete;
  StallWatch& operator=(const StallWatch&) = delete;

 private:
  std::unique_ptr<ScheduledTimer> timer_;
  bool stalled_ = false;
};
