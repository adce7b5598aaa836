// Strict reading of the account-host replies: every required key present with its JSON type,
// else a DecodeError naming the key. Integers accept any JSON number and are truncated.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace wire_json {

using Json = nlohmann::ordered_json;

void requireObject(const Json& json, const char* what);
const Json& member(const Json& object, const char* key);
std::string text(const Json& object, const char* key);
// None when the key is absent or null.
std::optional<std::string> optionalText(const Json& object, const char* key);
std::int64_t integer(const Json& object, const char* key);
std::vector<int> integerList(const Json& object, const char* key);
const Json& array(const Json& object, const char* key);

}  // namespace wire_json
