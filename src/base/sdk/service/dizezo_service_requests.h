// The ServiceRequests seam over the service client: Dizezo::request, the signed-in user and
// Dizezo::logoutAccount.
#pragma once

#include "base/sdk/core/service_requests.h"

class DizezoServiceRequests : public ServiceRequests {
 public:
  void request(const std::string& path, nlohmann::ordered_json body, bool critical,
               std::function<void(ResponseData)> done) override;
  std::int64_t signedInUser() const override;
  void logoutAccount() override;
};
