// A debounced save: each change restarts a wait, and only once the user has paused for `delay`
// milliseconds is the state sent to the service in one request.
//
// States: 0 idle, 1 waiting (changes noted, or a failed save waiting for its retry), 2 sending. A
// change during a send starts a new wait; the earlier send's reply then sets 0 while the new wait
// runs, and its expiry sets 2 again.
//
// A save the service did not take (no reply, a server error, any refusal but the three below) keeps
// its changes: the user is told once that they could not be saved yet, and the save is sent again
// in the one retry loop of the requests to the service (ServiceRetry), after a pause that doubles
// with each failure in a row (from `delay` up to kMaxRetryMs), or the longer one the service asked
// for (its Retry-After). Nothing
// sends sooner than that pause: changes noted meanwhile go with the retry, and a flush leaves a
// pausing save alone. Only a refused sign-in (401) signs the user out, and drops what the saves
// held. A 409 (the service holds a newer version than the one the save was based on) reloads the
// lists to merge into them; the merge is sent after the pause of the failures in a row, conflicts
// counted. A 413 (the account is full) says so and is not sent again until there may be room: a
// change of the save's own, room made by a deletion (roomMade), the account found holding less
// than when it refused (accountChanged: a save taken, a sync), or a long pause (kFullRetryMs,
// doubling up to kMaxFullRetryMs), since another device may make room unseen. A 413 for a body
// larger than the service takes in one request (unsent_saves::kMaxSaveBytes) is no full account:
// the save says it is too large and waits for a change of its own, the only thing that can make
// it fit. A sign-out ends the
// saves' session (endSessions): what they held was kept for the account (unsent_saves). The timers
// come from UserServices::scheduler, the requests go through UserServices::service. Interface
// thread only.
#pragma once

#include <chrono>
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/sdk/core/response_data.h"
#include "base/sdk/core/retry_pause.h"
#include "base/sdk/core/scheduler.h"
#include "base/sdk/core/service_retry.h"

class UserData;

class DelayRequest {
 public:
  // The longest pause before a failed save is sent again.
  static constexpr int kMaxRetryMs = static_cast<int>(kServiceRetryLongest.count());
  // The pauses before a save refused for a full account is sent again unchanged.
  static constexpr std::chrono::milliseconds kFullRetryMs{60000};
  static constexpr std::chrono::milliseconds kMaxFullRetryMs{600000};
  // The most sends one flush makes: the first, and the saves of merges after refusals (409).
  static constexpr int kFlushRounds = 4;

  virtual ~DelayRequest() = default;
  DelayRequest(const DelayRequest&) = delete;
  DelayRequest& operator=(const DelayRequest&) = delete;

  // The pending wait after a change, or null (the pause after a failure is the retry loop's).
  std::unique_ptr<ScheduledTimer> timer;
  // Told every new state.
  std::function<void(int state)> onState;
  int state = 0;
  int delay = 5000;

  // Notes a change and restarts the wait; while a failed save pauses, the change waits for the
  // retry instead.
  void delayRequest();
  // The lists were read again from the service (a sync, the reload after a conflict) and this
  // save's changes are still unsaved: they go with the next save, based on the service's version
  // now, as after a change. A reload is no change of the save's own, though: a save refused for a
  // full account waits on (room that the reload shows wakes it through accountChanged), and one
  // refused as too large waits on unless `merged`, the reload having changed what it sends.
  void reloadedWithChangesUnsaved(bool merged);
  // The wait is over: sends the save.
  void doRequest();
  // Back to idle.
  void requestFinish();

  // For the end of the program: when the save is waiting or owed, cancels the wait and sends at
  // once; while a reply leaves changes that can go at once (the merge after the first 409 in a
  // row), sends them too, up to kFlushRounds sends in all. A save pausing after a failure, or refused for a full
  // account, is not sent. A failed send ends the flush: what it held stays owed (unsent_saves keeps
  // it). `done` (may be empty) is called once nothing of this save is under way any more: no
  // request, no reload.
  void flush(std::function<void()> done = {});
  // Flushes the four process-wide saves; `done` is called once, after every one is in.
  static void flushAll(std::function<void()> done);
  // A deletion made room at the service: the process-wide saves refused for a full account are
  // sent again.
  static void roomMade();
  // What the account holds changed (a save was taken, a sync applied): the process-wide saves
  // refused for a full account are sent again when it holds fewer items, or fewer bytes, than when
  // they were refused (UserData::footprint of the current user data).
  static void accountChanged();
  // The signed-in session ended: every process-wide save ends its session (endSession).
  static void endSessions();
  // Nothing of the session is sent any more (its changes were kept for its account): no wait, no
  // failure streak, replies under way are ignored, what was noted is forgotten, and a flush
  // waiting for this save is done.
  void endSession();

  // Back to the state of a new process: no wait, no failure streak, no flush, and replies of
  // requests still under way are ignored. For tests that drive the process-wide saves.
  void reset();

  // Requests sent and not yet answered.
  int inFlight() const { return inFlight_; }
  // Requests and reloads under way.
  int busy() const { return inFlight_ + reloads_; }
  // Failed saves in a row, conflicts (409) counted; 0 after a save the service took.
  int failures() const { return retry_.failures(); }
  // Whether the wait under way is the pause after a failure.
  bool pausing() const { return pausing_ && retry_.pausing(); }
  // Whether the service refused the save for a full account (413) and nothing changed since.
  bool accountFull() const { return accountFull_; }
  // Whether the service refused the save's body as larger than it takes (413) and nothing
  // changed since.
  bool tooLarge() const { return tooLarge_; }

  // The body of a whole-list save: {member: {member: items, "lastModifiedTime": basedOn}}.
  static nlohmann::ordered_json wholeListBody(const char* member, nlohmann::ordered_json items,
                                              nlohmann::ordered_json basedOn);
  // The length of that body for a list whose JSON text is `listBytes` long, whatever version it is
  // based on.
  static std::size_t wholeListBodyBytes(const char* member, std::size_t listBytes);

 protected:
  DelayRequest() = default;
  // Sends the save and ends, now or at the reply, with requestFinish.
  virtual void requestImpl() = 0;
  // Whether changes still have to reach the service: a failed save's, or ones it never got.
  virtual bool owed() const = 0;
  // Forgets the changes noted for the session (endSession). The whole-list saves hold none of
  // their own: they send the current user data's lists.
  virtual void forgetChanges() {}

  // Posts `body` to `path` (critical); `replied` receives the result before requestFinish runs.
  void send(const std::string& path, nlohmann::ordered_json body,
            std::function<void(const ResponseData&)> replied = {});
  // Whether the latest save sent failed in a way that keeps its changes (see kept).
  bool latestFailed() const { return latestFailed_; }
  // A failure after which the user is still signed in and the service lacks the save's changes:
  // every failure but a refused sign-in (401, which signs out) and a newer version (409, merged).
  // A full account (413) is one too.
  static bool kept(const ResponseData& rd) { return !rd.ok() && rd.status != 401 && rd.status != 409; }
  // Posts a whole list of the current user data, {member: {member: items, "lastModifiedTime":
  // basedOn}}. A success hands the reply's version to `saved` (when that user data is still the
  // current one, in the same session). A 409 reloads the lists to merge into them.
  void sendWholeList(const std::string& path, const char* member, nlohmann::ordered_json items,
                     nlohmann::ordered_json basedOn,
                     std::function<void(UserData& current, nlohmann::ordered_json version)> saved);
  // After a 409: fetches the user data again and applies its base lists (UserData::updateUserBase),
  // which merges what is still unsaved into them and restarts the saves that must send it. Counts
  // as under way for this save until it is applied; a failed reload is retried like a failed save.
  void reloadAfterConflict();

 private:
  // The result of a save (whose body was `sentBytes` long) or a reload: the failure streak, the
  // user's notice, the retry.
  void noteOutcome(const ResponseData& rd, std::size_t sentBytes = 0);
  // A 413 for a body the service never takes: said once, and nothing is sent until a change.
  void refusedAsTooLarge(const UserData* ud);
  // The service took a save: the streak ends, and so do its notices.
  void endStreak();
  // Restarts the wait with the pause of the current failure streak.
  void retryLater();
  // Starts the retry loop's pause before doRequest, with `backoff` for the failures in a row, in
  // place of any wait.
  void pauseThenSend(ServiceRetry::Backoff backoff);
  // Starts the wait after a change before doRequest, in place of any wait.
  void startTimer(int ms);
  // Whether a wait is under way: after a change, or a pause after a failure.
  bool waiting() const { return (timer && timer->isActive()) || retry_.pausing(); }
  // Whether a flush may send the save now: no pause after a failure, no full account, no body
  // too large.
  bool sendableNow() const { return !pausing() && !accountFull_ && !tooLarge_; }
  // Nothing under way: goes on with a flush, or calls the waiters.
  void continueOrSettle();

  int inFlight_ = 0;
  int reloads_ = 0;
  // Counts resets: replies of requests sent before one are not this save's any more.
  unsigned generation_ = 0;
  unsigned sent_ = 0;
  bool latestFailed_ = false;
  // The failures in a row and the pause after them.
  ServiceRetry retry_{"a save"};
  // The loop's pause is the one after a failure (not the long one of a full account).
  bool pausing_ = false;
  bool accountFull_ = false;
  bool tooLarge_ = false;
  // What the account held when the service last refused this save for a full account.
  std::size_t fullItems_ = 0;
  std::size_t fullBytes_ = 0;
  // This save counts in failingSaves_, fullSaves_ or tooLargeSaves_.
  bool toldRetry_ = false;
  bool toldFull_ = false;
  bool toldTooLarge_ = false;
  // Sends left to the flush under way; 0 when none is.
  int flushRounds_ = 0;
  std::vector<std::function<void()>> settledWaiters_;
  // Saves in a failure streak, process-wide: the user is told when the first one begins.
  static inline int failingSaves_ = 0;
  // Saves refused for a full account, process-wide: the user is told when the first one is.
  static inline int fullSaves_ = 0;
  // Saves refused as too large, process-wide: the user is told when the first one is.
  static inline int tooLargeSaves_ = 0;
};
