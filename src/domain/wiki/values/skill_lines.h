// The skill lines of a piece of gear, as plain values: which skills a card lists, in position
// order, with their icon, name and level.
//
// The gear's skill positions are read through two accessors (skill id and level at a position)
// for at most `count` positions. A position whose id is 0 or less is empty and skipped. Rows
// from downloaded data may break what the accessors expect; the lines stay sound:
//  - a list shorter than `count` (the accessor reports an index past its end) ends the lines at
//    its last entry;
//  - a skill id without a "skillcommondata" row skips that line, with one log line.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "domain/gamedata/asset_image_ref.h"
#include "domain/gamedata/entry_row.h"
#include "domain/gamedata/row_values.h"

class UserTalisman;

struct SkillLineValue {
  std::int64_t skillId = 0;
  std::int64_t level = 0;
  AssetImageRef icon;
  // The skill's name, a blank and the level.
  std::string text;
};

// Reads the value at a skill position (0-based) of a row.
using SkillAt = std::function<std::int64_t(const EntryRow& row, int index)>;

class SkillLines {
 public:
  // The lines of `row` for positions 0 to count − 1.
  static std::vector<SkillLineValue> of(const EntryRow& row, const SkillAt& skillIdAt,
                                        const SkillAt& skillLevelAt, int count);

  // A typed table-row accessor (ArmorRow::skillId …) as a position reader.
  static SkillAt ofTable(RowIntAtGetter getter);
  // A saved talisman's skill id and level at a position; 0 past the end of its skill list.
  static std::int64_t talismanSkillId(const EntryRow& row, int index);
  static std::int64_t talismanSkillLevel(const EntryRow& row, int index);
};
