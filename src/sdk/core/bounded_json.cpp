/*
 * Parses JSON with nlohmann's event interface under a nesting limit, and writes size-limited
 * excerpts of parsed values. DepthGate passes every event on to the library's own tree builder and
 * counts open objects and arrays. Refusing one stops sax_parse, and the gate's message becomes a
 * DecodeError. excerptOf serialises with an explicit stack and stops once the output passes the
 * byte limit. It then cuts at a UTF-8 character boundary and appends an ellipsis. Each entry point
 * has a plain and an ordered variant.
 */
#include "sdk/core/bounded_json.h"

#include <vector>

#include "sdk/core/decode_error.h"

namespace bounded_json {
namespace {

// nlohmann's own document builder behind a gate that counts open objects and arrays: refusing
// the one past the limit stops the parser at once, before the document grows any deeper.
template <class Json>
class DepthGate {
 public:
  using number_integer_t = typename Json::number_integer_t;
  using number_unsigned_t = typename Json::number_unsigned_t;
  using number_float_t = typename Json::number_float_t;
  using string_t = typename Json::string_t;
  using binary_t = typename Json::binary_t;

  // The builder is made without exceptions, so its errors return false through parse_error instead
  // of throwing past the gate.
  DepthGate(Json& result, int maxDepth) : dom_(result, false), maxDepth_(maxDepth) {}

  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(number_unsigned_t value) { return dom_.number_unsigned(value); }
  bool number_float(number_float_t value, const string_t& text) { return dom_.number_float(value, text); }
  bool string(string_t& value) { return dom_.string(value); }
  bool binary(binary_t& value) { return dom_.binary(value); }
  bool key(string_t& value) { return dom_.key(value); }
  // The depth is checked before the builder sees the container. With maxDepth 2, the third "[" of
  // "[[[]]]" reaches depth 3 and is refused.
  bool start_object(std::size_t size) { return open() && dom_.start_object(size); }
  bool end_object() {
    // Each close matches an open that passed, so the count falls back by one.
    --depth_;
    return dom_.end_object();
  }
  bool start_array(std::size_t size) { return open() && dom_.start_array(size); }
  bool end_array() {
    --depth_;
    return dom_.end_array();
  }
  template <class Exception>
  bool parse_error(std::size_t, const std::string&, const Exception& error) {
    // The library's message is kept for the DecodeError; returning false ends the parse.
    error_ = error.what();
    return false;
  }

  const std::string& error() const { return error_; }

 private:
  bool open() {
    if (++depth_ <= maxDepth_) return true;
    error_ = "nested deeper than " + std::to_string(maxDepth_) + " levels";
    return false;
  }

  nlohmann::detail::json_sax_dom_parser<Json> dom_;
  int maxDepth_;
  int depth_ = 0;
  std::string error_;
};

template <class Json>
Json parseBounded(std::string_view text, int maxDepth) {
  Json result;
  DepthGate<Json> gate(result, maxDepth);
  // sax_parse returns false on a syntax error and on a refused container alike.
  if (!Json::sax_parse(text.begin(), text.end(), &gate)) {
    // What was built so far is at most `maxDepth` deep and goes with `result`.
    throw DecodeError("not JSON: " + gate.error());
  }
  return result;
}

template <class Json>
void appendText(std::string& out, const typename Json::string_t& text) {
  // The key goes through a Json string's dump, so it is quoted and escaped. Invalid UTF-8 is
  // replaced rather than thrown.
  out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Writes with an explicit stack instead of recursion, and stops once the limit is reached.
template <class Json>
std::string excerptOf(const Json& root, std::size_t maxBytes) {
  // One open container and the iterator to its next child still to write.
  struct Frame {
    const Json* container;
    typename Json::const_iterator next;
  };
  std::string out;
  std::vector<Frame> open;
  auto write = [&](const Json& value) {
    if (value.is_object() || value.is_array()) {
      out += value.is_object() ? '{' : '[';
      open.push_back({&value, value.cbegin()});
    } else {
      out += value.dump(-1, ' ', false, Json::error_handler_t::replace);
    }
  };
  write(root);
  // The size is checked only between steps, so the output may pass maxBytes by one value's text
  // before the loop stops.
  while (!open.empty() && out.size() <= maxBytes) {
    const Json& container = *open.back().container;
    const auto it = open.back().next;
    if (it == container.cend()) {
      out += container.is_object() ? '}' : ']';
      open.pop_back();
      continue;
    }
    // A comma goes before every child except the first.
    if (it != container.cbegin()) out += ',';
    // The iterator moves on before writing, so the parent resumes after this child once a
    // container pushed by write is closed.
    ++open.back().next;
    if (container.is_object()) {
      appendText<Json>(out, it.key());
      out += ':';
    }
    write(*it);
  }
  // A value that was written completely and fits is returned whole.
  if (out.size() <= maxBytes && open.empty()) return out;
  // Cut at a character boundary.
  std::size_t cut = std::min(maxBytes, out.size());
  while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
  out.resize(cut);
  // The three-byte ellipsis comes after the cut, so a result can be up to maxBytes+3 bytes long.
  out += "…";
  return out;
}

}  // namespace

nlohmann::json parse(std::string_view text, int maxDepth) {
  return parseBounded<nlohmann::json>(text, maxDepth);
}

nlohmann::ordered_json parseOrdered(std::string_view text, int maxDepth) {
  return parseBounded<nlohmann::ordered_json>(text, maxDepth);
}

std::string excerpt(const nlohmann::json& value, std::size_t maxBytes) {
  return excerptOf(value, maxBytes);
}

std::string excerpt(const nlohmann::ordered_json& value, std::size_t maxBytes) {
  return excerptOf(value, maxBytes);
}

}  // namespace bounded_json
