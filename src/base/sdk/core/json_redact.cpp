#include "base/sdk/core/json_redact.h"

#include <algorithm>

namespace json_redact {
namespace {

bool isSpace(char c) {
  return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

std::size_t skipSpace(std::string_view text, std::size_t at) {
  while (at < text.size() && isSpace(text[at])) ++at;
  return at;
}

// The position after the string token that opens at `at`, or the end of a text cut inside it.
std::size_t endOfString(std::string_view text, std::size_t at) {
  for (std::size_t p = at + 1; p < text.size(); ++p) {
    if (text[p] == '\\') {
      ++p;
    } else if (text[p] == '"') {
      return p + 1;
    }
  }
  return text.size();
}

// The name a string token spells, its two-character escapes read; "\u" escapes are kept as written
// (no name the program stores is spelled with them).
std::string nameOf(std::string_view token) {
  std::string name;
  const std::size_t end = token.size() >= 2 && token.back() == '"' ? token.size() - 1 : token.size();
  for (std::size_t p = 1; p < end; ++p) {
    if (token[p] == '\\' && p + 1 < end && token[p + 1] != 'u') ++p;
    name += token[p];
  }
  return name;
}

// The position where the value that starts at `at` ends: the "," or closing bracket of its own
// level, or the end of the text.
std::size_t endOfValue(std::string_view text, std::size_t at) {
  int depth = 0;
  std::size_t p = at;
  while (p < text.size()) {
    const char c = text[p];
    if (c == '"') {
      p = endOfString(text, p);
      continue;
    }
    if (c == '{' || c == '[') {
      ++depth;
    } else if (c == '}' || c == ']') {
      if (depth == 0) break;
      --depth;
    } else if (c == ',' && depth == 0) {
      break;
    }
    ++p;
  }
  // Spaces before the end stay outside the value.
  while (p > at && isSpace(text[p - 1])) --p;
  return p;
}

}  // namespace

std::string redactMembers(std::string_view text, const std::vector<std::string>& names,
                          std::string_view replacement) {
  std::string out;
  out.reserve(text.size());
  std::size_t p = 0;
  while (p < text.size()) {
    if (text[p] != '"') {
      out += text[p++];
      continue;
    }
    const std::size_t end = endOfString(text, p);
    const std::string_view token = text.substr(p, end - p);
    out += token;
    p = end;
    const std::size_t colon = skipSpace(text, p);
    if (colon >= text.size() || text[colon] != ':') continue;
    if (std::find(names.begin(), names.end(), nameOf(token)) == names.end()) continue;
    const std::size_t value = skipSpace(text, colon + 1);
    out += text.substr(p, value - p);
    const std::size_t valueEnd = endOfValue(text, value);
    if (valueEnd > value || value >= text.size()) out += replacement;
    p = valueEnd;
  }
  return out;
}

}  // namespace json_redact
