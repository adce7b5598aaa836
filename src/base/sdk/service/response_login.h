// The reply of "/login": the account's identifier at the service (empty when an external account
// is already bound to another account).
#pragma once

#include <string>

#include <nlohmann/json.hpp>

struct ResponseLogin {
  std::string uuid;

  nlohmann::ordered_json toJson() const;
  // Strict: "uuid" required as text. Throws DecodeError.
  static ResponseLogin fromJson(const nlohmann::ordered_json& json);
};
