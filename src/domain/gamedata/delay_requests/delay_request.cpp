#include "domain/gamedata/delay_requests/delay_request.h"

#include <chrono>
#include <cstdint>
#include <limits>
#include <string_view>

#include "base/sdk/core/logger.h"
#include "base/sdk/core/retry_pause.h"
#include "domain/gamedata/delay_requests/save_notices.h"
#include "domain/gamedata/delay_requests/unsent_saves.h"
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
  // On disk within a second, whatever becomes of the save.
  unsent_saves::changed();
  accountFull_ = false;
  // The change may make a body refused as too large fit.
  tooLarge_ = false;
  // A failed save pauses: the change goes with its retry, which sends the whole state.
  if (pausing()) return;
  if (timer) consolePrint("timer type: " + timer->typeName());
  startTimer(delay);
}

void DelayRequest::reloadedWithChangesUnsaved(bool merged) {
  // Sending the same again to a full account is refused again: its long pause or room shown goes
  // on deciding.
  if (accountFull_) return;
  if (tooLarge_ && !merged) return;
  delayRequest();
}

void DelayRequest::startTimer(int ms) {
  pausing_ = false;
  retry_.cancel();
  if (timer) {
    timer->cancel();
    timer.reset();
  }
  Scheduler* scheduler = UserServices::scheduler();
  if (!scheduler) {
    saveLog().severe("no scheduler: the save waits for a flush");
    return;
  }
  timer = scheduler->singleShot(std::chrono::milliseconds(ms), [this] { doRequest(); });
}

void DelayRequest::doRequest() {
  pausing_ = false;
  // Sent again: whether the account is still full is for the reply to say.
  accountFull_ = false;
  tooLarge_ = false;
  state = 2;
  if (onState) onState(2);
  requestImpl();
}

void DelayRequest::requestFinish() {
  state = 0;
  if (onState) onState(0);
}

void DelayRequest::reset() {
  ++generation_;
  inFlight_ = 0;
  reloads_ = 0;
  timer.reset();
  retry_.cancel();
  pausing_ = false;
  state = 0;
  endStreak();
  latestFailed_ = false;
  flushRounds_ = 0;
  settledWaiters_.clear();
}

void DelayRequest::endSession() {
  auto waiters = std::move(settledWaiters_);
  reset();
  forgetChanges();
  if (onState) onState(0);
  // A flush waiting for this save (the end of the program) has nothing left to wait for.
  for (auto& w : waiters) w();
}

void DelayRequest::flush(std::function<void()> done) {
  if (done) settledWaiters_.push_back(std::move(done));
  flushRounds_ = kFlushRounds;
  // A request under way continues the flush when its reply is in.
  if (busy() == 0) continueOrSettle();
}

void DelayRequest::continueOrSettle() {
  while (busy() == 0 && flushRounds_ > 0 && (state == 1 || owed()) && sendableNow()) {
    --flushRounds_;
    if (timer) {
      timer->cancel();
      timer.reset();
    }
    retry_.cancel();
    doRequest();
  }
  if (busy() > 0) return;
  flushRounds_ = 0;
  auto waiters = std::move(settledWaiters_);
  settledWaiters_.clear();
  for (auto& w : waiters) w();
}

void DelayRequest::send(const std::string& path, nlohmann::ordered_json body,
                        std::function<void(const ResponseData&)> replied) {
  ServiceRequests* service = UserServices::service();
  if (!service) {
    saveLog().severe("no service: " + path + " not sent");
    ResponseData failed;
    failed.error = "no service";
    failed.url = path;
    latestFailed_ = true;
    if (replied) replied(failed);
    requestFinish();
    return;
  }
  ++inFlight_;
  const unsigned sequence = ++sent_;
  // As the request layer writes it: a 413 for a body past what the service takes says nothing of
  // the account.
  const std::size_t bytes = body.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace).size();
  // The instances live for the process, so `this` outlives every reply.
  service->request(path, std::move(body), true,
                   [this, sequence, bytes, generation = generation_, replied = std::move(replied)](ResponseData rd) {
                     if (generation != generation_) return;  // reset meanwhile
                     --inFlight_;
                     if (sequence == sent_) latestFailed_ = kept(rd);
                     if (replied) replied(rd);
                     requestFinish();
                     noteOutcome(rd, bytes);
                     // Taken: the kept record loses it; refused: the record holds it.
                     unsent_saves::changed();
                     // A list saved smaller may leave room for a save refused for a full account.
                     if (rd.ok()) accountChanged();
                     if (busy() == 0) continueOrSettle();
                   });
}

void DelayRequest::noteOutcome(const ResponseData& rd, std::size_t sentBytes) {
  if (rd.ok() || rd.status == 401) {
    // Taken, or the sign-in was refused (the user is signed out and nothing is owed any more).
    endStreak();
    return;
  }
  retry_.failed(rd);
  if (rd.status == 409) return;  // the reload that follows decides
  const auto ud = UserData::current();
  UiServices* ui = UserServices::ui();
  if (rd.status == 413 && sentBytes > unsent_saves::kMaxSaveBytes) return refusedAsTooLarge(ud.get());
  if (rd.status == 413) {
    // Sending the same again helps only once there is room: after a change, room made, or a long
    // pause (another device may have made room unseen).
    if (!toldFull_) {
      toldFull_ = true;
      if (fullSaves_++ == 0) {
        saveLog().warning("a save was refused because the account is full: it waits for a change");
        if (ud && ui) {
          ui->showWarning(save_notices::accountFull(
              [&ud](const std::string& key, const std::string& defaultText) { return ud->tr(key, defaultText); }));
        }
      }
    }
    flushRounds_ = 0;
    if (ud) {
      const UserData::Footprint held = ud->footprint();
      fullItems_ = held.items;
      fullBytes_ = held.bytes;
    }
    // A change noted meanwhile is a change: its wait goes on.
    if (waiting()) return;
    pauseThenSend({kFullRetryMs, kMaxFullRetryMs});
    accountFull_ = true;
    return;
  }
  if (!toldRetry_) {
    toldRetry_ = true;
    if (failingSaves_++ == 0) {
      saveLog().warning("a save was not taken (" + std::to_string(rd.status) +
                        "): its changes are kept and sent again");
      if (ud && ui) {
        ui->showWarning(ud->tr("loc_qyrn_save_retry_later", "更改暂时未能保存到服务器，稍后会自动重试"));
      }
    }
  }
  // At the end of the program the flush stops here: a failing service is not pressed, and what
  // the save held is kept for the next start.
  flushRounds_ = 0;
  retryLater();
}

void DelayRequest::refusedAsTooLarge(const UserData* ud) {
  if (!toldTooLarge_) {
    toldTooLarge_ = true;
    if (tooLargeSaves_++ == 0) {
      saveLog().warning("a save was refused as larger than the service takes: it waits for a change");
      UiServices* ui = UserServices::ui();
      if (ud && ui) {
        ui->showWarning(save_notices::tooLarge(
            [ud](const std::string& key, const std::string& defaultText) { return ud->tr(key, defaultText); }));
      }
    }
  }
  flushRounds_ = 0;
  // The same body is refused however long it waits: only a change of its own is sent. One noted
  // meanwhile may fit: its wait goes on.
  if (waiting()) return;
  tooLarge_ = true;
}

void DelayRequest::endStreak() {
  retry_.clearStreak();
  accountFull_ = false;
  tooLarge_ = false;
  if (toldRetry_) {
    toldRetry_ = false;
    --failingSaves_;
  }
  if (toldFull_) {
    toldFull_ = false;
    --fullSaves_;
  }
  if (toldTooLarge_) {
    toldTooLarge_ = false;
    --tooLargeSaves_;
  }
}

void DelayRequest::retryLater() {
  // Also in place of a change's shorter wait: the change goes with the retry.
  state = 1;
  if (onState) onState(1);
  pauseThenSend({std::chrono::milliseconds(delay), std::chrono::milliseconds(kMaxRetryMs)});
  pausing_ = true;
}

void DelayRequest::pauseThenSend(ServiceRetry::Backoff backoff) {
  pausing_ = false;
  if (timer) {
    timer->cancel();
    timer.reset();
  }
  // No scheduler (said by the loop): the save waits for a flush.
  retry_.pauseThen([this] { doRequest(); }, backoff);
}

void DelayRequest::sendWholeList(const std::string& path, const char* member, nlohmann::ordered_json items,
                                 nlohmann::ordered_json basedOn,
                                 std::function<void(UserData&, nlohmann::ordered_json)> saved) {
  nlohmann::ordered_json body = wholeListBody(member, std::move(items), std::move(basedOn));
  const std::shared_ptr<UserData> from = UserData::current();
  const std::uint64_t session = from ? from->session() : 0;
  send(path, std::move(body),
       [this, from = std::weak_ptr<UserData>(from), session,
        saved = std::move(saved)](const ResponseData& rd) {
         const auto ud = from.lock();
         // A user data replaced meanwhile (a restart) or a session ended since (a sign-out) gets
         // its lists from its own sync.
         if (!ud || ud != UserData::current() || ud->session() != session) return;
         if (rd.ok()) return saved(*ud, rd.data.value("lastModifiedTime", nlohmann::ordered_json()));
         if (rd.status == 409) reloadAfterConflict();
       });
}

void DelayRequest::reloadAfterConflict() {
  ServiceRequests* service = UserServices::service();
  const std::shared_ptr<UserData> current = UserData::current();
  if (!service || !current) return;
  saveLog().info("a save met a newer version on the service: reloading the lists to merge");
  ++reloads_;
  const std::weak_ptr<UserData> reloading = current;
  const std::uint64_t session = current->session();
  // Critical: a failure is this save's to answer (it says so once and tries again), not the
  // request layer's notice; only a refused sign-in signs out.
  service->request("/user/sync", nlohmann::ordered_json::object(), true,
                   [this, reloading, session, generation = generation_](ResponseData rd) {
                     if (generation != generation_) return;  // reset meanwhile
                     --reloads_;
                     const auto ud = reloading.lock();
                     if (ud && ud == UserData::current() && ud->session() == session) {
                       const nlohmann::ordered_json* base = nullptr;
                       if (const auto data = rd.data.find("userData");
                           rd.ok() && data != rd.data.end() && data->is_object()) {
                         const auto found = data->find("userBase");
                         if (found != data->end() && found->is_object()) base = &*found;
                       }
                       if (base) {
                         ud->updateUserBase(*base);
                         ud->decorsChanged.rebuild();
                         ud->starsChanged.rebuild();
                         unsent_saves::changed();
                         // The merge waits the pause of the conflicts in a row. The end of the
                         // program sends the merge of a first conflict at once, no further one.
                         if (waiting() && (flushRounds_ == 0 || failures() > 1)) retryLater();
                       } else if (rd.ok() || kept(rd)) {
                         // Nothing to merge into: the refused save is tried again later.
                         if (rd.ok()) {
                           rd.error = "the reply holds no lists";
                           rd.status = -1;
                         }
                         latestFailed_ = true;
                         noteOutcome(rd);
                       }
                     }
                     if (busy() == 0) continueOrSettle();
                   });
}

nlohmann::ordered_json DelayRequest::wholeListBody(const char* member, nlohmann::ordered_json items,
                                                   nlohmann::ordered_json basedOn) {
  return {{member, {{member, std::move(items)}, {"lastModifiedTime", std::move(basedOn)}}}};
}

std::size_t DelayRequest::wholeListBodyBytes(const char* member, std::size_t listBytes) {
  // The longest version the service gives: a 64-bit number.
  const nlohmann::ordered_json around =
      wholeListBody(member, nlohmann::ordered_json::array(), std::numeric_limits<std::int64_t>::min());
  return around.dump().size() - std::string_view("[]").size() + listBytes;
}
