// The skills a piece of gear carries, as its detail page lists them: over skill indexes 0 to
// count − 1 (7 for armour, 3 for talismans, 2 for decorations, 4 for weapons), in index order,
// those whose skill id is not 0, each with the level at the same index.
//
// Read through the table's accessors (`ArmorRow::skillId` and `ArmorRow::skillLevel`, …). A row
// whose lists are shorter than `count`, or hold another kind, ends the list at the first index it
// cannot read, with one log line: downloaded data never stops a page. Plain C++.
#pragma once

#include <cstdint>
#include <vector>

#include "domain/gamedata/row_values.h"

struct GearSkillEntry {
  std::int64_t skillId = 0;
  std::int64_t level = 0;
  friend bool operator==(const GearSkillEntry&, const GearSkillEntry&) = default;
};

std::vector<GearSkillEntry> gearSkillEntries(const DataTDRow& row, int count, RowIntAtGetter skillId,
                                             RowIntAtGetter skillLevel);
