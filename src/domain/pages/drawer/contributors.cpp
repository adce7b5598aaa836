/*
 * Parses "|"-separated entries, each a name with an optional ",second part": "a,x|b" gives {a, x}
 * and {b, ""}, and parts after the second are dropped.
 */
#include "domain/pages/drawer/contributors.h"

namespace {

std::vector<std::string_view> split(std::string_view text, char separator) {
  std::vector<std::string_view> parts;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = text.find(separator, start);
    parts.push_back(text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start));
    if (at == std::string_view::npos) return parts;
    start = at + 1;
  }
}

}  // namespace

std::vector<Credit> parseContributors(std::string_view text) {
  std::vector<Credit> credits;
  for (std::string_view entry : split(text, '|')) {
    const std::vector<std::string_view> parts = split(entry, ',');
    // split always returns at least one part, so parts[0] exists; empty entries, such as one after
    // a trailing "|", are skipped.
    if (parts[0].empty()) continue;
    credits.push_back({std::string(parts[0]), parts.size() > 1 ? std::string(parts[1]) : std::string()});
  }
  return credits;
}
