// Typed accessors of NPC missions ("activities" rows).
#pragma once

#include <cstdint>
#include <string>

#include "domain/gamedata/row_values.h"

class MissionRow {
 public:
  // "_IsSideMission": 1 for a side mission.
  static StoredCell isSideMission(const DataTDRow& row);
  // Part 0: "_ParentChapterId" as stored (no value when absent). Any other part: the integer
  // "_ChildChapterId", with −1 (no child chapter) read as 999 so that such missions sort after
  // the numbered ones of their parent chapter.
  static TdValue missionChapter(const DataTDRow& row, int part);
  // The parent chapter, "-", then the child chapter, or "*" for a child chapter read as 999.
  static std::string missionNumberName(const DataTDRow& row);
};
