/*
 * Turns the stored starred addresses into one group per table, keeps the saved group order in step
 * with those groups, and sorts both the groups and their ids for display. The calls go in that
 * order: group(), then cleanOrder() against its result, then arrange() with the cleaned order.
 * Every lookup is a linear scan.
 */
#include "domain/pages/stars/star_groups.h"

#include <algorithm>
#include <numeric>
#include <utility>

#include "base/sdk/core/math_op.h"
#include "base/sdk/core/parsed_uri.h"

namespace star_groups {

std::vector<StarGroup> group(const std::vector<std::string>& starred) {
  std::vector<StarGroup> groups;
  for (const std::string& url : starred) {
    ParsedUri uri;
    try {
      // A malformed address is skipped, and the rest of the list is still grouped.
      uri = ParsedUri::make(url);
    } catch (const UriFormatError&) {
      continue;
    }
    if (uri.pathSegments.size() < 2) continue;
    const std::string& table = uri.pathSegments[1];
    // Talismans have their own page; their stars are never grouped here.
    if (table == "talisman") continue;
    const std::string* id = uri.param("id");
    auto it =
        std::find_if(groups.begin(), groups.end(), [&](const StarGroup& g) { return g.table == table; });
    if (it == groups.end()) {
      groups.push_back({table, {}, {}});
      it = groups.end() - 1;
    }
    // A missing id counts as 0, and ids and urls always grow together, so index i of one matches
    // index i of the other.
    it->ids.push_back(id ? MathOp::parseInt(*id) : 0);
    it->urls.push_back(url);
  }
  return groups;
}

bool cleanOrder(std::vector<std::string>& order, const std::vector<StarGroup>& groups) {
  const auto hasGroup = [&](const std::string& table) {
    return std::any_of(groups.begin(), groups.end(), [&](const StarGroup& g) { return g.table == table; });
  };
  const std::size_t before = order.size();
  // Tables without a group are dropped first, and changed records these removals as well as the
  // additions below.
  std::erase_if(order, [&](const std::string& table) { return !hasGroup(table); });
  bool changed = order.size() != before;
  for (const StarGroup& g : groups) {
    if (std::find(order.begin(), order.end(), g.table) == order.end()) {
      order.push_back(g.table);
      changed = true;
    }
  }
  return changed;
}

void arrange(std::vector<StarGroup>& groups, const std::vector<std::string>& order) {
  // A table missing from order ranks as order.size(), after every listed table; stable_sort keeps
  // such groups in their given order.
  const auto rank = [&](const StarGroup& g) {
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), g.table) - order.begin());
  };
  std::stable_sort(groups.begin(), groups.end(),
                   [&](const StarGroup& a, const StarGroup& b) { return rank(a) < rank(b); });
  for (StarGroup& g : groups) {
    // The index positions are sorted rather than the ids, so each url moves with its id, and equal
    // ids keep their starring order; for example, ids 5,2,5 become 2,5,5 with the urls taken from
    // positions 1,0,2.
    std::vector<std::size_t> byId(g.ids.size());
    std::iota(byId.begin(), byId.end(), std::size_t{0});
    std::stable_sort(byId.begin(), byId.end(),
                     [&](std::size_t a, std::size_t b) { return g.ids[a] < g.ids[b]; });
    std::vector<std::int64_t> ids;
    std::vector<std::string> urls;
    for (std::size_t i : byId) {
      ids.push_back(g.ids[i]);
      urls.push_back(std::move(g.urls[i]));
    }
    g.ids = std::move(ids);
    g.urls = std::move(urls);
  }
}

}  // namespace star_groups
