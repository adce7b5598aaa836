// The one way to read JSON that comes from outside the program: service replies, downloaded
// version files, worker texts read back, stored preferences, request bodies of the stand-in.
//
// nlohmann's parser itself is iterative, but copying, comparing and dumping a document recurse
// once per nesting level, so a reply of 200 KB of "[[[[…" would overflow the stack far from the
// parser. Reading stops instead at a nesting limit well beyond anything the formats need; text
// nested deeper is a DecodeError, handled by each caller as it handles malformed text.
// `excerpt` writes a value for a log line without recursion and with a bounded length.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace bounded_json {

// Objects and arrays open at once, the outermost counting 1.
inline constexpr int kMaxDepth = 256;

// The document of `text`; DecodeError for malformed text, trailing text, or nesting deeper than
// `maxDepth`.
nlohmann::json parse(std::string_view text, int maxDepth = kMaxDepth);
nlohmann::ordered_json parseOrdered(std::string_view text, int maxDepth = kMaxDepth);

// What can be read of a text meant to hold one JSON object of settings, damaged or not: every
// member of the outermost object whose value was read whole before the text broke off (cut short,
// a stray byte, nesting past `maxDepth`), in order; `error` says what was wrong, empty when
// nothing was. Nothing is read of a text that does not begin as an object.
struct Salvaged {
  nlohmann::ordered_json members = nlohmann::ordered_json::object();
  std::string error;
};
Salvaged salvageObject(std::string_view text, int maxDepth = kMaxDepth);

// At most `maxBytes` of the value's compact JSON text, then "…" when it was cut; invalid UTF-8
// in strings is replaced. Safe for a value of any depth.
std::string excerpt(const nlohmann::json& value, std::size_t maxBytes = 200);
std::string excerpt(const nlohmann::ordered_json& value, std::size_t maxBytes = 200);

}  // namespace bounded_json
