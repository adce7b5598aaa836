// The program's requests to the service, counted per path as they leave (the network layer may
// send one again on its own when its connection closes), then sent as usual.
#pragma once

#include <functional>
#include <map>
#include <string>
#include <utility>

#include <nlohmann/json.hpp>

#include "base/sdk/service/dizezo_service_requests.h"

class CountingRequests : public DizezoServiceRequests {
 public:
  void request(const std::string& path, nlohmann::ordered_json body, bool critical,
               std::function<void(ResponseData)> done) override {
    ++sent[path];
    DizezoServiceRequests::request(path, std::move(body), critical, std::move(done));
  }
  std::map<std::string, int> sent;
};
