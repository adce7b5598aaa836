// The online service as the user-data layer sees it: POSTs to the application-data host and the
// sign-out. The service client implements it over its request layer; tests may fake it.
#pragma once

#include <functional>
#include <string>

#include <nlohmann/json.hpp>

#include "base/sdk/core/response_data.h"

class ServiceRequests {
 public:
  virtual ~ServiceRequests() = default;

  // Sends `body` to `path` while signed in and calls `done` exactly once with the result, later,
  // on the interface thread. A `critical` request that fails with a reply signs the user out; one
  // that got no reply (status -1) never does, nor one refused with 409 (the service holds a newer
  // version than the one the save was based on: the caller reloads).
  virtual void request(const std::string& path, nlohmann::ordered_json body, bool critical,
                       std::function<void(ResponseData)> done) = 0;
  // Signs the user out: clears the stored sign-in and tells the interface (which resets the user
  // data) before returning.
  virtual void logoutAccount() = 0;
};
