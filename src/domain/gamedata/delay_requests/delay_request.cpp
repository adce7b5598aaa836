#include "domain/gamedata/delay_requests/delay_request.h"

#include <chrono>

#include "base/sdk/core/logger.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_services.h"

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
                     if (sequence == sent_) latestUnanswered_ = unanswered(rd);
                     if (replied) replied(rd);
                     requestFinish();
                     if (inFlight_ == 0) settle();
                   });
}

void DelayRequest::settle() {
  auto waiters = std::move(settledWaiters_);
  settledWaiters_.clear();
  for (auto& w : waiters) w();
}

void DelayRequest::sendWholeList(const std::string& path, const char* member, nlohmann::ordered_json items,
                                 nlohmann::ordered_json basedOn,
                                 std::function<void(UserData&, nlohmann::ordered_json)> saved) {
  nlohmann::ordered_json body = {
      {member, {{member, std::move(items)}, {"lastModifiedTime", std::move(basedOn)}}}};
  send(path, std::move(body),
       [from = std::weak_ptr<UserData>(UserData::current()),
        saved = std::move(saved)](const ResponseData& rd) {
         const auto ud = from.lock();
         // A user data replaced meanwhile (a restart, a sign-out) gets its lists from its own sync.
         if (!ud || ud != UserData::current()) return;
         if (rd.ok()) return saved(*ud, rd.data.value("lastModifiedTime", nlohmann::ordered_json()));
         if (rd.status == 409) reloadAfterConflict();
       });
}

void DelayRequest::reloadAfterConflict() {
  ServiceRequests* service = UserServices::service();
  const std::weak_ptr<UserData> reloading = UserData::current();
  if (!service || reloading.expired()) return;
  saveLog().info("a save met a newer version on the service: reloading the lists to merge");
  service->request("/user/sync", nlohmann::ordered_json::object(), false, [reloading](ResponseData rd) {
    const auto ud = reloading.lock();
    if (!rd.ok() || !ud || ud != UserData::current()) return;
    const auto data = rd.data.find("userData");
    if (data == rd.data.end() || !data->is_object()) return;
    const auto base = data->find("userBase");
    if (base == data->end() || !base->is_object()) return;
    ud->updateUserBase(*base);
    ud->decorsChanged.rebuild();
    ud->starsChanged.rebuild();
  });
}
