/*
 * Reads an NPC mission's side flag and chapter numbers. missionNumberName joins the parent and
 * child chapters into a label such as "3-2", or "3-*" when the mission has no child chapter.
 */
#include "domain/gamedata/mission_row.h"

#include <string>
#include <variant>

#include "domain/gamedata/cell_read.h"

TdValue MissionRow::missionChapter(const DataTDRow& row, int part) {
  if (part == 0) {
    const TdValue* parent = row.getField("_ParentChapterId");
    return parent == nullptr ? TdValue{} : *parent;
  }
  const std::int64_t child = cellInt(row, "_ChildChapterId");
  return TdValue(child == -1 ? std::int64_t{999} : child);
}

StoredCell MissionRow::isSideMission(const DataTDRow& row) {
  return rowread::stored(row, "_IsSideMission");
}

std::string MissionRow::missionNumberName(const DataTDRow& row) {
  const TdValue child = missionChapter(row, 1);
  // Part 1 always builds an integer value, so this read always finds one.
  const std::int64_t childNumber = std::get<std::int64_t>(child);
  return tdValueToString(missionChapter(row, 0)) + "-" +
         (childNumber == 999 ? "*" : std::to_string(childNumber));
}
