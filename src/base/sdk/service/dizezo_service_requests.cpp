/*
 * Adapts the ServiceRequests interface to Dizezo's static calls. Requests pass straight through
 * with the callback moved ahead of the body, and the signed-in user reads 0 while signed out.
 */
#include "base/sdk/service/dizezo_service_requests.h"

#include "base/sdk/service/dizezo.h"

void DizezoServiceRequests::request(const std::string& path, nlohmann::ordered_json body, bool critical,
                                    std::function<void(ResponseData)> done) {
  Dizezo::request(path, std::move(done), std::move(body), critical);
}

std::int64_t DizezoServiceRequests::signedInUser() const {
  return Dizezo::isLogin() ? Dizezo::ptid : 0;
}

void DizezoServiceRequests::logoutAccount() {
  Dizezo::logoutAccount();
}
