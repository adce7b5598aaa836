/*
 * Debounces saves. delayRequest sets state 1 and restarts a single-shot timer; when the timer
 * fires, doRequest sets state 2 and runs the subclass's requestImpl, which posts through send.
 * Each reply, or a failure to post, returns the state to 0 through requestFinish, and onState sees
 * every change. flush sends a pending or owed save at once and queues callbacks that settle runs
 * once nothing is in flight.
 */
#include "gamedata/delay_requests/delay_request.h"

#include <chrono>

#include "gamedata/user_services.h"
#include "sdk/core/logger.h"

namespace {

Logger& saveLog() {
  return Logger::get("DelayRequest");
}

}  // namespace

void DelayRequest::delayRequest() {
  state = 1;
  if (onState) onState(1);
  if (timer) {
    consolePrint("timer type: " + timer->typeName());
    // Cancelling the previous timer restarts the wait, so a burst of edits sends one save `delay`
    // ms after the last edit.
    timer->cancel();
    timer.reset();
  }
  Scheduler* scheduler = UserServices::scheduler();
  if (!scheduler) {
    saveLog().severe("no scheduler: the save waits for a flush");
    return;
  }
  timer = scheduler->singleShot(std::chrono::milliseconds(delay), [this] { doRequest(); });
}

void DelayRequest::doRequest() {
  state = 2;
  if (onState) onState(2);
  requestImpl();
}

void DelayRequest::requestFinish() {
  state = 0;
  if (onState) onState(0);
}

void DelayRequest::flush(std::function<void()> done) {
  // A save is sent when a timer is pending or when owed() reports it; a waiter runs at once only
  // when no request is in flight, otherwise on the last reply.
  if (state == 1 || owed()) {
    if (timer) {
      timer->cancel();
      timer.reset();
    }
    doRequest();
  }
  if (done) {
    settledWaiters_.push_back(std::move(done));
    if (inFlight_ == 0) settle();
  }
}

void DelayRequest::send(const std::string& path, nlohmann::ordered_json body,
                        std::function<void(const ResponseData&)> replied) {
  ServiceRequests* service = UserServices::service();
  if (!service) {
    saveLog().severe("no service: " + path + " not sent");
    ResponseData failed;
    failed.error = "no service";
    failed.url = path;
    latestUnanswered_ = true;
    if (replied) replied(failed);
    requestFinish();
    return;
  }
  ++inFlight_;
  const unsigned sequence = ++sent_;
  // The instances live for the process, so `this` outlives every reply.
  service->request(path, std::move(body), true,
                   [this, sequence, replied = std::move(replied)](ResponseData rd) {
                     --inFlight_;
                     // Only the reply to the newest send sets latestUnanswered_: with sends 1 and
                     // 2 answered 2 then 1, the flag keeps reply 2's outcome.
                     if (sequence == sent_) latestUnanswered_ = unanswered(rd);
                     if (replied) replied(rd);
                     requestFinish();
                     if (inFlight_ == 0) settle();
                   });
}

void DelayRequest::settle() {
  // Moving the list out first means a waiter that queues a new waiter does not change the list
  // being run.
  auto waiters = std::move(settledWaiters_);
  settledWaiters_.clear();
  for (auto& w : waiters) w();
}
