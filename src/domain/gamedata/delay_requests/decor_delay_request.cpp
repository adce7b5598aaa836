/*
 * Sends the owned-decoration list as one whole-list save and reports whether such a save is still
 * owed.
 */
#include "domain/gamedata/delay_requests/decor_delay_request.h"

#include "base/sdk/core/logger.h"
#include "domain/gamedata/user_data.h"

void DecorDelayRequest::requestImpl() {
  const auto ud = UserData::current();
  if (!ud) {
    Logger::get("DelayRequest").severe("no user data: " + url + " not sent");
    return requestFinish();
  }
  // This snapshot is what decorsSaved receives on success, not the list as it stands when the
  // reply arrives.
  std::vector<UserDecor> sent = ud->decors;
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& d : sent) list.push_back(d.toJson());
  sendWholeList(url, "decors", std::move(list), ud->decorsVersion,
                [sent](UserData& current, nlohmann::ordered_json version) {
                  current.decorsSaved(sent, std::move(version));
                });
}

bool DecorDelayRequest::owed() const {
  const auto ud = UserData::current();
  // While a send is under way, unsent changes do not count as owed; its reply decides.
  return latestFailed() || (inFlight() == 0 && ud && ud->decorsUnsent());
}
