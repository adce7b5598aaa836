/*
 * Implements the strict JSON readers declared alongside: each reader checks the JSON type and, for
 * integers, the range before converting, and every failure goes through fail, which throws a
 * DecodeError naming what was read. The readX helpers combine required or optional with a toX
 * conversion and use the key itself as the name in messages. parse runs the bounded reader and
 * reports its errors as being about "text".
 */
#include "base/sdk/core/json_io.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "base/sdk/core/bounded_json.h"

namespace json_io {

// Builds the message and throws, so it never returns; fail("age", "null") throws: cannot decode
// "age": null.
void fail(std::string_view what, std::string_view problem) {
  std::string message = "cannot decode \"";
  message += what;
  message += "\": ";
  message += problem;
  throw DecodeError(message);
}

const Json& required(const Json& object, const char* key) {
  // A non-object holder is reported under the key's name, since the holder has no name here.
  if (!object.is_object()) fail(key, "not inside an object");
  auto it = object.find(key);
  if (it == object.end()) fail(key, "missing");
  if (it->is_null()) fail(key, "null");
  return *it;
}

const Json* optional(const Json& object, const char* key) {
  if (!object.is_object()) fail(key, "not inside an object");
  auto it = object.find(key);
  // Absent and null both give nullptr, so readIntOr and the other fallback readers treat a null
  // member as absent.
  if (it == object.end() || it->is_null()) return nullptr;
  return &*it;
}

const Json& requireObject(const Json& value, std::string_view what) {
  if (!value.is_object()) fail(what, "not an object");
  return value;
}

const Json& requireArray(const Json& value, std::string_view what) {
  if (!value.is_array()) fail(what, "not an array");
  return value;
}

std::int64_t toInt(const Json& value, std::string_view what) {
  if (value.is_number_integer()) {
    // An unsigned value above the int64 maximum is refused before get<std::int64_t>, which would
    // otherwise wrap; 2^63 gives "integer out of range".
    if (value.is_number_unsigned() &&
        value.get<std::uint64_t>() > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max())) {
      fail(what, "integer out of range");
    }
    return value.get<std::int64_t>();
  }
  if (value.is_number_float()) {
    // Truncation goes toward zero, so 4.7 gives 4 and -4.7 gives -4; NaN fails both comparisons
    // and is refused by the negated test, as are infinities.
    const double d = std::trunc(value.get<double>());
    // The largest double below 2^63 and -2^63 itself convert exactly.
    if (!(d >= -9223372036854775808.0 && d < 9223372036854775808.0)) fail(what, "number out of range");
    return static_cast<std::int64_t>(d);
  }
  // Strings, booleans, arrays, objects and null all end here.
  fail(what, "not a number");
}

int toInt32(const Json& value, std::string_view what) {
  const std::int64_t n = toInt(value, what);
  // 2147483648 fits the 64-bit read but fails here.
  if (n < std::numeric_limits<int>::min() || n > std::numeric_limits<int>::max())
    fail(what, "number out of range");
  return static_cast<int>(n);
}

double toReal(const Json& value, std::string_view what) {
  if (!value.is_number()) fail(what, "not a number");
  return value.get<double>();
}

bool toBool(const Json& value, std::string_view what) {
  if (!value.is_boolean()) fail(what, "not a boolean");
  return value.get<bool>();
}

std::string toText(const Json& value, std::string_view what) {
  if (!value.is_string()) fail(what, "not a text");
  return value.get<std::string>();
}

std::vector<std::int64_t> toIntList(const Json& value, std::string_view what) {
  // Every element is reported under the list's name, not its index.
  return toList<std::int64_t>(value, what, [&](const Json& v) { return toInt(v, what); });
}

std::vector<double> toRealList(const Json& value, std::string_view what) {
  return toList<double>(value, what, [&](const Json& v) { return toReal(v, what); });
}

std::int64_t parseKey(const std::string& key, std::string_view what) {
  std::int64_t out = 0;
  const char* first = key.data();
  const char* last = key.data() + key.size();
  // Base 10 allows a leading '-' but no '+', spaces or prefix; "07" reads as 7, an overflowing key
  // gives an error code, and end != last refuses trailing text such as "7a".
  auto [end, ec] = std::from_chars(first, last, out, 10);
  if (key.empty() || ec != std::errc() || end != last) fail(what, "map key \"" + key + "\" is not decimal");
  return out;
}

std::int64_t readIntOr(const Json& o, const char* key, std::int64_t fallback) {
  const Json* v = optional(o, key);
  return v ? toInt(*v, key) : fallback;
}

bool readBoolOr(const Json& o, const char* key, bool fallback) {
  const Json* v = optional(o, key);
  return v ? toBool(*v, key) : fallback;
}

std::optional<std::string> readOptionalText(const Json& o, const char* key) {
  const Json* v = optional(o, key);
  if (!v) return std::nullopt;
  return toText(*v, key);
}

std::optional<std::int64_t> readOptionalInt(const Json& o, const char* key) {
  const Json* v = optional(o, key);
  if (!v) return std::nullopt;
  return toInt(*v, key);
}

Json parse(std::string_view text) {
  try {
    // Only a DecodeError is rethrown, with "text" as its subject and the inner message as the
    // problem; other exceptions pass through unchanged.
    return bounded_json::parseOrdered(text);
  } catch (const DecodeError& e) {
    fail("text", e.what());
  }
}

}  // namespace json_io
