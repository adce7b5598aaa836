// What the decoration lists share (the wiki list, the build editor's decoration chooser and the
// owned-decoration chooser): decorations grouped by the slot level they need, largest first, and
// their search text. The grid and its cards are the "decors" view family (views/decor_grid.h).
#pragma once

#include <array>
#include <cstdint>
#include <string>

#include "domain/wiki/lists/list_delegate.h"

class DecorsListDelegateMix {
 public:
  // Slot levels from largest to smallest.
  static constexpr std::array<std::int64_t, 4> groupOrder{4, 3, 2, 1};

  // A row's group key: the slot level it needs ("_SlotLevelAcc").
  static std::int64_t groupKey(const EntryRow& row);
  // By the level's place in groupOrder (a level outside it first), then "_Index" descending, then
  // id ascending.
  static void organize(ListRows& rows);
  static ListGroups countGroups(const ListRows& rows);
  // Searchable name, skill 1's searchable name and level, skill 2's when it has one, the id.
  static std::string processor(const EntryRow& row);
  // The header text of a level: "插槽等级 4".
  static std::string groupTitle(std::int64_t key);
};
