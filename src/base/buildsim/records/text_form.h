// Text forms of numbers and lists in the search's log lines: reals always show a fraction
// ("3.0", "0.5"), lists print as "[a, b, c]", a missing text as "null".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace text_form {

std::string real(double value);
inline std::string integer(std::int64_t value) {
  return std::to_string(value);
}
inline std::string text(const std::optional<std::string>& value) {
  return value ? *value : "null";
}

inline std::string item(std::int64_t v) {
  return integer(v);
}
inline std::string item(double v) {
  return real(v);
}
inline std::string item(const std::string& v) {
  return v;
}

template <class Range>
std::string list(const Range& values) {
  std::string out = "[";
  bool first = true;
  for (const auto& v : values) {
    if (!first) out += ", ";
    first = false;
    out += item(v);
  }
  out += "]";
  return out;
}

template <class Range>
std::string joined(const Range& values, const std::string& separator) {
  std::string out;
  bool first = true;
  for (const auto& v : values) {
    if (!first) out += separator;
    first = false;
    out += item(v);
  }
  return out;
}

}  // namespace text_form
