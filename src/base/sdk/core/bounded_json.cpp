#include "base/sdk/core/bounded_json.h"

#include <optional>
#include <set>
#include <vector>

#include "base/sdk/core/decode_error.h"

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

  DepthGate(Json& result, int maxDepth) : dom_(result, false), maxDepth_(maxDepth) {}

  bool null() { return dom_.null(); }
  bool boolean(bool value) { return dom_.boolean(value); }
  bool number_integer(number_integer_t value) { return dom_.number_integer(value); }
  bool number_unsigned(number_unsigned_t value) { return dom_.number_unsigned(value); }
  bool number_float(number_float_t value, const string_t& text) { return dom_.number_float(value, text); }
  bool string(string_t& value) { return dom_.string(value); }
  bool binary(binary_t& value) { return dom_.binary(value); }
  bool key(string_t& value) { return dom_.key(value); }
  bool start_object(std::size_t size) { return open() && dom_.start_object(size); }
  bool end_object() {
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
  if (!Json::sax_parse(text.begin(), text.end(), &gate)) {
    // What was built so far is at most `maxDepth` deep and goes with `result`.
    throw DecodeError("not JSON: " + gate.error());
  }
  return result;
}

// The depth gate, also noting which members of an outermost object were read whole, so that what
// came before a break in the text can be kept.
template <class Json>
class MemberGate {
 public:
  using string_t = typename Json::string_t;

  MemberGate(Json& result, int maxDepth, std::size_t textSize)
      : gate_(result, maxDepth), textSize_(textSize) {}

  bool null() { return value(gate_.null()); }
  bool boolean(bool v) { return value(gate_.boolean(v)); }
  bool number_integer(typename Json::number_integer_t v) { return number(gate_.number_integer(v)); }
  bool number_unsigned(typename Json::number_unsigned_t v) { return number(gate_.number_unsigned(v)); }
  bool number_float(typename Json::number_float_t v, const string_t& text) {
    return number(gate_.number_float(v, text));
  }
  bool string(string_t& v) { return value(gate_.string(v)); }
  bool binary(typename Json::binary_t& v) { return value(gate_.binary(v)); }
  bool key(string_t& k) {
    numberAtEnd_.reset();
    if (depth_ == 1) pending_ = k;
    return gate_.key(k);
  }
  bool start_object(std::size_t size) {
    numberAtEnd_.reset();
    if (depth_++ == 0) outerObject_ = true;
    return gate_.start_object(size);
  }
  bool end_object() {
    --depth_;
    return value(gate_.end_object());
  }
  bool start_array(std::size_t size) {
    numberAtEnd_.reset();
    ++depth_;
    return gate_.start_array(size);
  }
  bool end_array() {
    --depth_;
    return value(gate_.end_array());
  }
  template <class Exception>
  bool parse_error(std::size_t at, const std::string& token, const Exception& error) {
    // A number the text ends in may have lost digits: 300 cut after its 3 still reads as a number.
    if (at >= textSize_ && numberAtEnd_) complete_.erase(*numberAtEnd_);
    return gate_.parse_error(at, token, error);
  }

  const std::string& gateError() const { return gate_.error(); }
  bool outerObject() const { return outerObject_; }
  // The member being read when the text broke off, if any.
  const std::optional<string_t>& pending() const { return pending_; }
  bool complete(const string_t& key) const { return complete_.count(key) > 0; }

 private:
  // A value ended: at depth 1 it completes the member being read.
  bool value(bool ok) {
    numberAtEnd_.reset();
    if (ok && depth_ == 1 && pending_) {
      complete_.insert(*pending_);
      pending_.reset();
    }
    return ok;
  }
  bool number(bool ok) {
    std::optional<string_t> member = depth_ == 1 ? pending_ : std::nullopt;
    value(ok);
    numberAtEnd_ = std::move(member);
    return ok;
  }

  DepthGate<Json> gate_;
  std::size_t textSize_;
  int depth_ = 0;
  // The member whose value was the last event, when that value is a number.
  std::optional<string_t> numberAtEnd_;
  bool outerObject_ = false;
  std::optional<string_t> pending_;
  std::set<string_t> complete_;
};

template <class Json>
void appendText(std::string& out, const typename Json::string_t& text) {
  out += Json(text).dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Writes with an explicit stack instead of recursion, and stops once the limit is reached.
template <class Json>
std::string excerptOf(const Json& root, std::size_t maxBytes) {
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
  while (!open.empty() && out.size() <= maxBytes) {
    const Json& container = *open.back().container;
    const auto it = open.back().next;
    if (it == container.cend()) {
      out += container.is_object() ? '}' : ']';
      open.pop_back();
      continue;
    }
    if (it != container.cbegin()) out += ',';
    ++open.back().next;
    if (container.is_object()) {
      appendText<Json>(out, it.key());
      out += ':';
    }
    write(*it);
  }
  if (out.size() <= maxBytes && open.empty()) return out;
  // Cut at a character boundary.
  std::size_t cut = std::min(maxBytes, out.size());
  while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;
  out.resize(cut);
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

Salvaged salvageObject(std::string_view text, int maxDepth) {
  using Json = nlohmann::ordered_json;
  Salvaged out;
  Json read;
  MemberGate<Json> gate(read, maxDepth, text.size());
  if (Json::sax_parse(text.begin(), text.end(), &gate)) {
    if (read.is_object()) {
      out.members = std::move(read);
      return out;
    }
    out.error = "not a JSON object";
    return out;
  }
  out.error = "not JSON: " + gate.gateError();
  if (!gate.outerObject() || !read.is_object()) return out;
  for (const auto& [key, value] : read.items()) {
    // A member whose value broke off is left out, also when an earlier member of that name was whole.
    if (!gate.complete(key) || gate.pending() == key) continue;
    out.members[key] = value;
  }
  return out;
}

std::string excerpt(const nlohmann::json& value, std::size_t maxBytes) {
  return excerptOf(value, maxBytes);
}

std::string excerpt(const nlohmann::ordered_json& value, std::size_t maxBytes) {
  return excerptOf(value, maxBytes);
}

}  // namespace bounded_json
