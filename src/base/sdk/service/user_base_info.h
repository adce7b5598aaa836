// The signed-in account as the service describes it, and the reply of "/user/fetchUserInfo".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/sdk/service/tav_channel.h"

struct UserBaseInfo {
  std::string nickName;
  std::string imgUrl;                // address of the account's picture; empty for none
  std::int64_t createTime = 0;       // creation time, nanoseconds since the Unix epoch
  std::optional<std::string> email;  // none when no e-mail address is bound
  std::vector<int> binds;            // the TavChannel indexes bound to the account

  // True when `binds` does not hold the channel's index.
  bool checkNotBound(TavChannel channel) const;

  // Keys in field order; "email" is null when none is bound.
  nlohmann::ordered_json toJson() const;
  // Strict: every key but "email" required with its type. Throws DecodeError.
  static UserBaseInfo fromJson(const nlohmann::ordered_json& json);
};

struct ResponseUserInfo {
  UserBaseInfo userInfo;

  nlohmann::ordered_json toJson() const;
  static ResponseUserInfo fromJson(const nlohmann::ordered_json& json);
};
