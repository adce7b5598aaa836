/*
 * Posts the current user's starred entries as the whole list; without user data it logs and ends
 * the request through requestFinish.
 */
#include "gamedata/delay_requests/wiki_delay_request.h"

#include "gamedata/user_data.h"
#include "sdk/core/logger.h"

void WikiDelayRequest::requestImpl() {
  const auto ud = UserData::current();
  if (!ud) {
    Logger::get("DelayRequest").severe("no user data: " + url + " not sent");
    return requestFinish();
  }
  nlohmann::ordered_json wikis = ud->starWikis;
  send(url, {{"wikis", {{"wikis", std::move(wikis)}}}});
}
