/*
 * Reads single members of a parsed JSON object and turns each mismatch into a DecodeError. member
 * finds a key and fails when it is absent. stringMember and intMember build on it and also check
 * the JSON type. Every message begins "version file:" and quotes the key, so the log shows which
 * member was wrong.
 */
#include "base/sdk/data/strict_json.h"

#include <cmath>
#include <limits>

#include "base/sdk/core/decode_error.h"

namespace strict_json {

namespace {

[[noreturn]] void fail(const char* key, const char* problem) {
  throw DecodeError(std::string("version file: \"") + key + "\" " + problem);
}

}  // namespace

void requireObject(const nlohmann::json& json, const char* what) {
  if (!json.is_object()) throw DecodeError(std::string("version file: ") + what + " is not an object");
}

// The reference points into `object` and is valid only while that object lives unchanged.
const nlohmann::json& member(const nlohmann::json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) fail(key, "is missing");
  return *it;
}

std::string stringMember(const nlohmann::json& object, const char* key) {
  const auto& value = member(object, key);
  if (!value.is_string()) fail(key, "is not a string");
  return value.get<std::string>();
}

int intMember(const nlohmann::json& object, const char* key) {
  const auto& value = member(object, key);
  if (!value.is_number()) fail(key, "is not a number");
  constexpr auto kMin = std::numeric_limits<int>::min();
  constexpr auto kMax = std::numeric_limits<int>::max();
  // Floats are truncated towards zero: 3.9 gives 3, and -2.5 gives -2. NaN fails the negated range
  // test, because every comparison with NaN is false.
  if (value.is_number_float()) {
    const double number = std::trunc(value.get<double>());
    if (!(number >= kMin && number <= kMax)) fail(key, "is out of range");
    return static_cast<int>(number);
  }
  // Unsigned values cannot be below the minimum, so only the upper bound is checked; 3000000000 is
  // out of range.
  if (value.is_number_unsigned()) {
    const auto number = value.get<std::uint64_t>();
    if (number > static_cast<std::uint64_t>(kMax)) fail(key, "is out of range");
    return static_cast<int>(number);
  }
  const auto number = value.get<std::int64_t>();
  if (number < kMin || number > kMax) fail(key, "is out of range");
  return static_cast<int>(number);
}

}  // namespace strict_json
