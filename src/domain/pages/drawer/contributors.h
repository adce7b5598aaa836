// The credits page's contributors: the localised list "name[,link]|name[,link]|…" read into
// credits. The text comes from downloaded tables, so anything malformed is skipped, never fatal.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct Credit {
  std::string name;
  std::string link;  // empty: no link
  friend bool operator==(const Credit&, const Credit&) = default;
};

// Entries split at "|", each at ","; the first part is the name, the second the link, any further
// parts are ignored. An entry with an empty name is skipped. Nothing is trimmed: a blank belongs
// to the name or the link.
std::vector<Credit> parseContributors(std::string_view text);
