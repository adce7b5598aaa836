/*
 * Sends the current user's starred entries as one whole list, and reports whether a save is still
 * owed.
 */
#include "domain/gamedata/delay_requests/wiki_delay_request.h"

#include "base/sdk/core/logger.h"
#include "domain/gamedata/user_data.h"

void WikiDelayRequest::requestImpl() {
  const auto ud = UserData::current();
  if (!ud) {
    Logger::get("DelayRequest").severe("no user data: " + url + " not sent");
    return requestFinish();
  }
  // Copies the list so the callback records as saved exactly what this request posted, even if the
  // stars change before the reply comes.
  std::vector<std::string> sent = ud->starWikis;
  sendWholeList(url, "wikis", sent, ud->starWikisVersion,
                [sent](UserData& current, nlohmann::ordered_json version) {
                  current.starWikisSaved(sent, std::move(version));
                });
}

bool WikiDelayRequest::owed() const {
  const auto ud = UserData::current();
  return latestFailed() || (inFlight() == 0 && ud && ud->starWikisUnsent());
}
