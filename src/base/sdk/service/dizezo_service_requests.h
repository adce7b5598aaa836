// The ServiceRequests seam over the service client: Dizezo::request and Dizezo::logoutAccount.
#pragma once

#include "base/sdk/core/service_requests.h"

class DizezoServiceRequests : public ServiceRequests {
 public:
  void request(const std::string& path, nlohmann::ordered_json body, bool critical,
               std::function<void(ResponseData)> done) override;
  void logoutAccount() override;
};
