// Strict reading of JSON members for the data-set records: a missing key or a value of another
// JSON type is a DecodeError naming the key.
#pragma once

#include <string>

#include <nlohmann/json.hpp>

namespace strict_json {

void requireObject(const nlohmann::json& json, const char* what);
const nlohmann::json& member(const nlohmann::json& object, const char* key);
std::string stringMember(const nlohmann::json& object, const char* key);
// Any JSON number, truncated towards zero; DecodeError when it does not fit an int.
int intMember(const nlohmann::json& object, const char* key);

}  // namespace strict_json
