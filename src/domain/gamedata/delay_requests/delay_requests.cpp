/*
 * Holds the four process-wide debounced saves as function-local singletons that are allocated once
 * and never freed. Each one is wired at creation to report its state into the current user data's
 * `syncState`. `processSaves` lists them in one fixed order. The static `DelayRequest` operations
 * walk that list to flush them all behind a single completion, to retry saves stalled on a full
 * account, and to end their sessions.
 */
#include "domain/gamedata/delay_requests/delay_requests.h"

#include <array>
#include <memory>
#include <optional>

#include "domain/gamedata/user_data.h"

namespace {

void showState(int state) {
  // With no current user data the state is simply dropped, not held for later.
  if (const auto ud = UserData::current()) {
    ud->syncState.value = state;
    ud->syncState.rebuild();
  }
}

template <class T>
T& made(T& request) {
  // This is set before the static reference is bound, so a save's first state change already
  // reaches the badge.
  request.onState = showState;
  return request;
}

}  // namespace

// The instances are never destroyed: a reply may still arrive while the program exits.
namespace userdata {

WikiDelayRequest& wikiDelayRequest() {
  static WikiDelayRequest& instance = made(*new WikiDelayRequest());
  return instance;
}

DecorDelayRequest& decorDelayRequest() {
  static DecorDelayRequest& instance = made(*new DecorDelayRequest());
  return instance;
}

SortDelayRequest& buildSortDelayRequest() {
  static SortDelayRequest& instance = made(*new SortDelayRequest("/user/builds/updateSort"));
  return instance;
}

SortDelayRequest& talismanSortDelayRequest() {
  static SortDelayRequest& instance = made(*new SortDelayRequest("/user/talismans/updateSort"));
  return instance;
}

}  // namespace userdata

namespace {

std::array<DelayRequest*, 4> processSaves() {
  return {&userdata::wikiDelayRequest(), &userdata::decorDelayRequest(), &userdata::buildSortDelayRequest(),
          &userdata::talismanSortDelayRequest()};
}

}  // namespace

void DelayRequest::flushAll(std::function<void()> done) {
  const auto all = processSaves();
  // Shared by the completions; the last one calls `done`.
  auto remaining = std::make_shared<int>(static_cast<int>(all.size()));
  // Every completion shares one copy of `done`. With four saves, `remaining` goes 4, 3, 2, 1, 0,
  // and only the last reply to arrive calls `done`, whatever order they finish in. An empty `done`
  // is never called.
  auto finished = std::make_shared<std::function<void()>>(std::move(done));
  for (DelayRequest* request : all) {
    request->flush([remaining, finished] {
      if (--*remaining == 0 && *finished) (*finished)();
    });
  }
}

void DelayRequest::roomMade() {
  for (DelayRequest* request : processSaves()) {
    // This retries every save marked full without measuring the account, unlike `accountChanged`.
    if (request->accountFull_) request->delayRequest();
  }
}

void DelayRequest::accountChanged() {
  const auto ud = UserData::current();
  if (!ud) return;
  std::optional<UserData::Footprint> held;
  for (DelayRequest* request : processSaves()) {
    if (!request->accountFull_) continue;
    // The footprint is measured at most once per call, and only when some save is marked full.
    if (!held) held = ud->footprint();
    // A full save retries once the account is below either of its marks. For example, with
    // `fullItems_` at 200 and 199 items held, it retries.
    if (held->items < request->fullItems_ || held->bytes < request->fullBytes_) request->delayRequest();
  }
}

void DelayRequest::endSessions() {
  for (DelayRequest* request : processSaves()) request->endSession();
}
