// An owned-decoration limit: how many of one decoration the user owns.
#pragma once

#include <cstdint>

#include <nlohmann/json.hpp>

struct UserDecor {
  std::int64_t id = 0;   // the decoration's id
  std::int64_t num = 0;  // how many the user owns

  // {"id": id, "num": num}
  nlohmann::ordered_json toJson() const { return {{"id", id}, {"num", num}}; }

  friend bool operator==(const UserDecor&, const UserDecor&) = default;
};
