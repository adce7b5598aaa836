// A debounced save: each change restarts a wait, and only once the user has paused for `delay`
// milliseconds is the state sent to the service in one request.
//
// States: 0 idle, 1 waiting (changes noted, timer running), 2 sending. A change during a send
// starts a new wait; the earlier send's reply then sets 0 while the new wait runs, and its expiry
// sets 2 again. A failed save is kept owed (never retried by itself): the next change or `flush`
// sends it. Failed saves are critical: one with a reply signs the user out, one without a reply
// (status -1) does not, and neither does a 409 (the service holds a newer version than the one the
// save was based on), which reloads the lists to merge into them. The timers come from
// UserServices::scheduler, the requests go through UserServices::service. Interface thread only.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/sdk/core/response_data.h"
#include "base/sdk/core/scheduler.h"

class UserData;

class DelayRequest {
 public:
  virtual ~DelayRequest() = default;
  DelayRequest(const DelayRequest&) = delete;
  DelayRequest& operator=(const DelayRequest&) = delete;

  // The pending wait, or null.
  std::unique_ptr<ScheduledTimer> timer;
  // Told every new state.
  std::function<void(int state)> onState;
  int state = 0;
  int delay = 5000;

  // Notes a change and restarts the wait.
  void delayRequest();
  // The wait is over: sends the save.
  void doRequest();
  // Back to idle.
  void requestFinish();

  // When the save is waiting or owed: cancels the wait and sends at once. Otherwise nothing.
  // `done` (may be empty) is called once no request of this save is under way any more: at once
  // when none is, else after the last reply or failure.
  void flush(std::function<void()> done = {});
  // Flushes the four process-wide saves; `done` is called once, after every one is in.
  static void flushAll(std::function<void()> done);

  // Requests sent and not yet answered.
  int inFlight() const { return inFlight_; }

 protected:
  DelayRequest() = default;
  // Sends the save and ends, now or at the reply, with requestFinish.
  virtual void requestImpl() = 0;
  // Whether a failed save still has to be sent.
  virtual bool owed() const = 0;

  // Posts `body` to `path` (critical); `replied` receives the result before requestFinish runs.
  void send(const std::string& path, nlohmann::ordered_json body,
            std::function<void(const ResponseData&)> replied = {});
  // Whether the latest save sent got no reply, so the user is still signed in and the service
  // lacks it. A failure with a reply signed the user out, and the next sync replaces the local
  // state, so such a save is not owed.
  bool latestUnanswered() const { return latestUnanswered_; }
  static bool unanswered(const ResponseData& rd) { return !rd.ok() && rd.status == -1; }
  // Posts a whole list of the current user data, {member: {member: items, "lastModifiedTime":
  // basedOn}}. A success hands the reply's version to `saved` (when that user data is still the
  // current one). A 409 (the service holds a newer version) reloads the lists to merge into them.
  void sendWholeList(const std::string& path, const char* member, nlohmann::ordered_json items,
                     nlohmann::ordered_json basedOn,
                     std::function<void(UserData& current, nlohmann::ordered_json version)> saved);
  // After a 409: fetches the user data again and applies its base lists (UserData::updateUserBase),
  // which merges what is still unsaved into them and restarts the saves that must send it.
  static void reloadAfterConflict();

 private:
  void settle();

  int inFlight_ = 0;
  unsigned sent_ = 0;
  bool latestUnanswered_ = false;
  std::vector<std::function<void()>> settledWaiters_;
};
