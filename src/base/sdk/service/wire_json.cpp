/*
 * Reads typed values out of parsed JSON objects and throws DecodeError naming the key whenever one
 * is missing or holds the wrong kind of value. Presence goes through member; optionalText alone
 * treats an absent key and null alike. The integer readers share toInteger, which narrows any JSON
 * number to int64 and refuses what cannot fit. integerList then narrows each element further to
 * int.
 */
#include "base/sdk/service/wire_json.h"

#include <cmath>
#include <limits>

#include "base/sdk/core/decode_error.h"

namespace wire_json {
namespace {

// Unsigned values above INT64_MAX, for example 2^63 parsed as unsigned, throw here instead of
// wrapping to a negative number in the get<std::int64_t>().
std::int64_t toInteger(const Json& value, const char* key) {
  if (value.is_number_integer()) {
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      throw DecodeError(std::string("\"") + key + "\" is out of range");
    }
    return value.get<std::int64_t>();
  }
  if (value.is_number_float()) {
    // Truncates toward zero before the range check, so 2.9 gives 2 and -2.9 gives -2, and the
    // check applies to the value that is actually cast; NaN and infinities fail isfinite.
    const double d = std::trunc(value.get<double>());
    // 2^63 is the first double past the int64 range.
    if (!std::isfinite(d) || d < -9223372036854775808.0 || d >= 9223372036854775808.0) {
      throw DecodeError(std::string("\"") + key + "\" is out of range");
    }
    return static_cast<std::int64_t>(d);
  }
  // Strings, booleans, null, objects and arrays all end here.
  throw DecodeError(std::string("\"") + key + "\" is not a number");
}

}  // namespace

void requireObject(const Json& json, const char* what) {
  if (!json.is_object()) throw DecodeError(std::string(what) + " is not a JSON object");
}

const Json& member(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end()) throw DecodeError(std::string("missing key \"") + key + "\"");
  return *it;
}

std::string text(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (!value.is_string()) throw DecodeError(std::string("\"") + key + "\" is not a string");
  return value.get<std::string>();
}

std::optional<std::string> optionalText(const Json& object, const char* key) {
  const auto it = object.find(key);
  // A present value of any type other than string or null still throws.
  if (it == object.end() || it->is_null()) return std::nullopt;
  if (!it->is_string()) throw DecodeError(std::string("\"") + key + "\" is not a string");
  return it->get<std::string>();
}

std::int64_t integer(const Json& object, const char* key) {
  return toInteger(member(object, key), key);
}

// After toInteger, each element is checked against the int range, so 3000000000 throws here even
// though it fits int64; an empty list gives an empty vector.
std::vector<int> integerList(const Json& object, const char* key) {
  const Json& list = array(object, key);
  std::vector<int> out;
  out.reserve(list.size());
  for (const Json& v : list) {
    const std::int64_t n = toInteger(v, key);
    if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max()) {
      throw DecodeError(std::string("\"") + key + "\" holds a number out of range");
    }
    out.push_back(static_cast<int>(n));
  }
  return out;
}

const Json& array(const Json& object, const char* key) {
  const Json& value = member(object, key);
  if (!value.is_array()) throw DecodeError(std::string("\"") + key + "\" is not a list");
  return value;
}

}  // namespace wire_json
