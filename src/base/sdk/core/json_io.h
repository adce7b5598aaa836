// The one strict reader of JSON records (search records and worker texts, the service's replies,
// data-set version files) and the order-keeping writer of the search records' JSON.
//
// Every read names what it reads, and a value the record cannot hold is a DecodeError
// "cannot decode "<what>": <problem>": a required member missing or null, a value of another JSON
// type, a number outside the field's range, a map key that is not decimal text. Integer fields
// accept any JSON number and truncate it (4.7 reads as 4); a number past the field's range (1e300,
// 2^63) is refused before it is converted. Real fields accept integers. An optional member that is
// null counts as absent. Integer map keys are written as decimal text at every nesting level and
// read back with a strict decimal parse. Text is parsed by bounded_json: text nested past its
// limit is a DecodeError like any malformed text.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "base/sdk/core/decode_error.h"

namespace json_io {

using Json = nlohmann::ordered_json;

[[noreturn]] void fail(std::string_view what, std::string_view problem);

// The member, which must be present and not null.
const Json& required(const Json& object, const char* key);
// The member, or null when it is absent or null.
const Json* optional(const Json& object, const char* key);
const Json& requireObject(const Json& value, std::string_view what);
const Json& requireArray(const Json& value, std::string_view what);

std::int64_t toInt(const Json& value, std::string_view what);
// An integer that fits an int (the fields that the formats keep as int).
int toInt32(const Json& value, std::string_view what);
double toReal(const Json& value, std::string_view what);
bool toBool(const Json& value, std::string_view what);
std::string toText(const Json& value, std::string_view what);
std::vector<std::int64_t> toIntList(const Json& value, std::string_view what);
std::vector<double> toRealList(const Json& value, std::string_view what);
std::int64_t parseKey(const std::string& key, std::string_view what);

inline std::int64_t readInt(const Json& o, const char* key) {
  return toInt(required(o, key), key);
}
inline int readInt32(const Json& o, const char* key) {
  return toInt32(required(o, key), key);
}
inline double readReal(const Json& o, const char* key) {
  return toReal(required(o, key), key);
}
inline bool readBool(const Json& o, const char* key) {
  return toBool(required(o, key), key);
}
inline std::string readText(const Json& o, const char* key) {
  return toText(required(o, key), key);
}
inline const Json& readArray(const Json& o, const char* key) {
  return requireArray(required(o, key), key);
}
inline std::vector<std::int64_t> readIntList(const Json& o, const char* key) {
  return toIntList(required(o, key), key);
}
inline std::vector<double> readRealList(const Json& o, const char* key) {
  return toRealList(required(o, key), key);
}
std::int64_t readIntOr(const Json& o, const char* key, std::int64_t fallback);
bool readBoolOr(const Json& o, const char* key, bool fallback);
std::optional<std::string> readOptionalText(const Json& o, const char* key);
std::optional<std::int64_t> readOptionalInt(const Json& o, const char* key);

// A list of exactly N integers.
template <std::size_t N>
std::array<std::int64_t, N> toIntArray(const Json& value, std::string_view what) {
  const Json& list = requireArray(value, what);
  if (list.size() != N) fail(what, "wrong number of entries");
  std::array<std::int64_t, N> out{};
  for (std::size_t i = 0; i < N; ++i) out[i] = toInt(list[i], what);
  return out;
}
template <std::size_t N>
std::array<std::int64_t, N> readIntArray(const Json& o, const char* key) {
  return toIntArray<N>(required(o, key), key);
}

template <class T, class Read>
std::vector<T> toList(const Json& value, std::string_view what, Read&& read) {
  const Json& list = requireArray(value, what);
  std::vector<T> out;
  out.reserve(list.size());
  for (const auto& element : list) out.push_back(read(element));
  return out;
}

// An object with decimal keys into `Map`, a map keyed by integers that keeps insertion order
// (the search records' IdMap), in the text's order. Two keys of one number ("7", "07") keep the
// later value.
template <class Map, class Read>
Map toIdMap(const Json& value, std::string_view what, Read&& read) {
  const Json& object = requireObject(value, what);
  Map out;
  out.reserve(object.size());
  for (auto it = object.begin(); it != object.end(); ++it) {
    out.insert_or_assign(parseKey(it.key(), what), read(it.value()));
  }
  return out;
}

template <class Map>
Map toIntMap(const Json& value, std::string_view what) {
  return toIdMap<Map>(value, what, [&](const Json& v) { return toInt(v, what); });
}

// An object with the keys as decimal text, in map order; an empty map is {}.
template <class Map, class Write>
Json fromIdMap(const Map& map, Write&& write) {
  Json out = Json::object();
  // A keyed insert into an ordered object first searches its keys one by one; a map's keys are
  // unique, so they are appended as they come (tables of thousands of rows).
  auto& members = out.get_ref<Json::object_t&>();
  members.reserve(map.size());
  for (const auto& [key, value] : map)
    members.Json::object_t::Container::emplace_back(std::to_string(key), write(value));
  return out;
}

template <class Map>
Json fromIntMap(const Map& map) {
  return fromIdMap(map, [](std::int64_t v) { return Json(v); });
}

template <class T, class Write>
Json fromList(const std::vector<T>& list, Write&& write) {
  Json out = Json::array();
  for (const auto& element : list) out.push_back(write(element));
  return out;
}

// Parses text into JSON through the bounded reader: malformed or too deeply nested text is a
// DecodeError.
Json parse(std::string_view text);

}  // namespace json_io
