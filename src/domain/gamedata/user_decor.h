// An owned-decoration limit: how many of one decoration the user owns.
#pragma once

#include <cstdint>
#include <limits>
#include <optional>

#include <nlohmann/json.hpp>

struct UserDecor {
  std::int64_t id = 0;   // the decoration's id
  std::int64_t num = 0;  // how many the user owns

  // {"id": id, "num": num}
  nlohmann::ordered_json toJson() const { return {{"id", id}, {"num", num}}; }
  // The limit of an object with integer "id" and "num" that fit 64 bits; none for anything else.
  static std::optional<UserDecor> fromJson(const nlohmann::ordered_json& e) {
    auto integer = [&](const char* key) -> std::optional<std::int64_t> {
      const auto it = e.find(key);
      if (it == e.end() || !it->is_number_integer()) return std::nullopt;
      // The parser keeps non-negative numbers unsigned.
      if (it->is_number_unsigned() &&
          it->get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
        return std::nullopt;
      return it->get<std::int64_t>();
    };
    if (!e.is_object()) return std::nullopt;
    const auto id = integer("id");
    const auto num = integer("num");
    if (!id || !num) return std::nullopt;
    return UserDecor{*id, *num};
  }

  friend bool operator==(const UserDecor&, const UserDecor&) = default;
};
