// What the quest page shows besides the targets: the source/type text, the star count and which
// kind of entry a prerequisite mission id stands for.
#pragma once

#include <cstdint>
#include <string>

#include "domain/gamedata/row_values.h"

class QuestPageTexts {
 public:
  // "source/type", both localised.
  static std::string typeText(const DataTDRow& quest);
  // The filled stars of seven for a level: the level, all seven from 7 on, none below 0.
  static int filledStars(std::int64_t level);

  // A prerequisite or tied mission id: none below 1; a step of an NPC mission (its "missions" row
  // has objective rows: `activityId` is the first one's activity); else a quest. `missing` when
  // the id has no "missions" row, or names an NPC mission or quest the data does not hold (the
  // entry, and its group with it, is left out).
  struct PreEntry {
    enum Kind { none, mission, quest, missing } kind = none;
    std::int64_t activityId = 0;
  };
  static PreEntry preEntry(std::int64_t missionId);
};
