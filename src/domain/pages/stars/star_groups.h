// The starred entries as the starred page shows them: the starred addresses grouped by data
// table, and the user's order of those groups.
//
// A starred address names its table as the second path segment ("app://enddrawer/detail/monsters
// ?id=12") and its row as the query value "id" (0 when absent or not a number). Talismans are
// starred too ("app://sub/edit/talisman?id=3") but are never listed here. The user's group order
// is a list of table names kept in the settings: tables that no longer have a group leave it, and
// tables starred for the first time join it at the end, so groups follow first starring until the
// user orders them. Plain C++.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

struct StarGroup {
  std::string table;
  // Ids as starred (ascending once ordered); an id may repeat when its address was starred twice.
  std::vector<std::int64_t> ids;
  // The starred address of each id, as stored: what unstarring removes.
  std::vector<std::string> urls;
};

namespace star_groups {

// The groups of the starred addresses, in order of each table's first starred address; ids in
// starring order. Addresses that do not parse or have fewer than two path segments are skipped.
std::vector<StarGroup> group(const std::vector<std::string>& starred);

// Cleans `order` in place: drops tables without a group, then appends the tables of `groups` that
// it lacks, in group order. Returns whether it changed.
bool cleanOrder(std::vector<std::string>& order, const std::vector<StarGroup>& groups);

// Sorts the groups by their table's position in `order` (tables it lacks last, in their order) and
// the ids of each group ascending (with their addresses).
void arrange(std::vector<StarGroup>& groups, const std::vector<std::string>& order);

}  // namespace star_groups
