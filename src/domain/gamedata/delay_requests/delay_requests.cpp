#include "domain/gamedata/delay_requests/delay_requests.h"

#include <memory>

#include "domain/gamedata/user_data.h"

namespace {

void showState(int state) {
  if (const auto ud = UserData::current()) {
    ud->syncState.value = state;
    ud->syncState.rebuild();
  }
}

template <class T>
T& made(T& request) {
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

void DelayRequest::flushAll(std::function<void()> done) {
  DelayRequest* all[] = {&userdata::wikiDelayRequest(), &userdata::decorDelayRequest(),
                         &userdata::buildSortDelayRequest(), &userdata::talismanSortDelayRequest()};
  // Shared by the four completions; the last one calls `done`.
  auto remaining = std::make_shared<int>(4);
  auto finished = std::make_shared<std::function<void()>>(std::move(done));
  for (DelayRequest* request : all) {
    request->flush([remaining, finished] {
      if (--*remaining == 0 && *finished) (*finished)();
    });
  }
}
