// The online service as the user-data layer sees it: POSTs to the application-data host, the
// signed-in account and the sign-out. The service client implements it over its request layer;
// tests may fake it.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/sdk/core/response_data.h"

class ServiceRequests {
 public:
  virtual ~ServiceRequests() = default;

  // Sends `body` to `path` while signed in and calls `done` exactly once with the result, later,
  // on the interface thread. A `critical` request (a debounced save) signs the user out only when
  // the service refuses the sign-in (401); any other failure is the caller's to answer (it keeps
  // its changes and tries again), with no error notice of the request layer.
  virtual void request(const std::string& path, nlohmann::ordered_json body, bool critical,
                       std::function<void(ResponseData)> done) = 0;
  // The account the requests are sent for; 0 while nobody is signed in.
  virtual std::int64_t signedInUser() const = 0;
  // Signs the user out: clears the stored sign-in and tells the interface (which resets the user
  // data) before returning.
  virtual void logoutAccount() = 0;
};
