/*
 * Builds the save body from the current user's decoration list and posts it through send; without
 * user data it logs and ends the request through requestFinish.
 */
#include "gamedata/delay_requests/decor_delay_request.h"

#include "gamedata/user_data.h"
#include "sdk/core/logger.h"

void DecorDelayRequest::requestImpl() {
  const auto ud = UserData::current();
  if (!ud) {
    Logger::get("DelayRequest").severe("no user data: " + url + " not sent");
    return requestFinish();
  }
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (const auto& d : ud->decors) list.push_back(d.toJson());
  send(url, {{"decors", {{"decors", std::move(list)}}}});
}
