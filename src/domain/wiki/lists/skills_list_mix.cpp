/*
 * Orders and names skill rows by category: groupOrder fixes the category sequence, organize sorts
 * rows on each row's place in it, and countGroups hands groupKey to countGroupRuns over the rows
 * it is given.
 */
#include "domain/wiki/lists/skills_list_mix.h"

#include <algorithm>
#include <tuple>

#include "domain/gamedata/local.h"
#include "domain/wiki/lists/row_order.h"

namespace {

// The key's position in groupOrder: 3 gives 0 and 2 gives 3. An unlisted category gives -1, so it
// sorts before every listed one.
std::int64_t placeInOrder(std::int64_t key) {
  const auto& order = SkillsListDelegateMix::groupOrder;
  const auto it = std::find(order.begin(), order.end(), key);
  return it == order.end() ? -1 : it - order.begin();
}

}  // namespace

std::int64_t SkillsListDelegateMix::groupKey(const EntryRow& row) {
  return orderInt(row, "_skillCategory");
}

void SkillsListDelegateMix::organize(ListRows& rows) {
  sortRowsBy(rows, [](const EntryRow& r) { return std::make_tuple(placeInOrder(groupKey(r)), r.id()); });
}

ListGroups SkillsListDelegateMix::countGroups(const ListRows& rows) {
  return countGroupRuns(rows, &groupKey);
}

std::string SkillsListDelegateMix::groupName(std::int64_t key) {
  return Local::getSkillGroupName(key);
}

std::vector<std::string> SkillsListDelegateMix::groupNames() {
  std::vector<std::string> names;
  for (std::int64_t key : groupOrder) names.push_back(groupName(key));
  return names;
}
