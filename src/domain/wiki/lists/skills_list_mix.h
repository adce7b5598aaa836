// What the skill lists share (the wiki skill list and the wanted-skill chooser): skills grouped by
// category in a fixed order, weapon skills first. The grid and its cards are the "skills" view
// family (views/skill_grid.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "domain/wiki/lists/list_delegate.h"

class SkillsListDelegateMix {
 public:
  // The order of the skill categories ("_skillCategory"): weapon, equipment, set, group skills.
  static constexpr std::array<std::int64_t, 4> groupOrder{3, 0, 1, 2};

  // A row's group key: its category.
  static std::int64_t groupKey(const EntryRow& row);
  // By the category's place in groupOrder (a category outside it first), then by id.
  static void organize(ListRows& rows);
  static ListGroups countGroups(const ListRows& rows);
  // The localised name of a category.
  static std::string groupName(std::int64_t key);
  // The category names in groupOrder order, as the group selector lists them.
  static std::vector<std::string> groupNames();
  // The header cell code of the category at `index` of groupOrder (the group selector's jump).
  static std::int64_t headerCodeOfGroup(std::size_t index) { return -groupOrder.at(index) - 3; }
};
