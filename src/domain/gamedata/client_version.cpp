/*
 * Turns a dotted version string into integers, one per part, padded to at least three parts.
 */
#include "domain/gamedata/client_version.h"

#include <charconv>

namespace {

// Trims spaces and tabs and one leading "+". An empty part, stray characters (" 4a") or an
// overflow all give 0.
std::int64_t partValue(std::string_view part) {
  while (!part.empty() && (part.front() == ' ' || part.front() == '\t')) part.remove_prefix(1);
  while (!part.empty() && (part.back() == ' ' || part.back() == '\t')) part.remove_suffix(1);
  if (!part.empty() && part.front() == '+') part.remove_prefix(1);
  std::int64_t value = 0;
  const auto [end, ec] = std::from_chars(part.data(), part.data() + part.size(), value);
  if (part.empty() || ec != std::errc() || end != part.data() + part.size()) return 0;
  return value;
}

}  // namespace

std::vector<std::int64_t> parseClientVersion(std::string_view version) {
  std::vector<std::int64_t> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t dot = version.find('.', start);
    // Parts beyond three are kept. A trailing dot adds a 0 part, and "" gives 0, 0, 0.
    parts.push_back(partValue(version.substr(start, dot == std::string_view::npos ? dot : dot - start)));
    if (dot == std::string_view::npos) break;
    start = dot + 1;
  }
  while (parts.size() < 3) parts.push_back(0);
  return parts;
}
