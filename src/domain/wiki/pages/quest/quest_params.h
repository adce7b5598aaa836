// The main targets of a quest and the sixteen parameters each target's table shows for a number
// of hunters: health, attack, part health, size, the dying and capture thresholds and the ten
// build-up limits, worked out from the quest's layout, difficulty and multiplayer rate rows.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "domain/gamedata/row_values.h"

// One target of a quest, with the rows its card reads. `layout`, `difficulty` and `rates` are null
// when the quest has no layout for the target or a row is missing: the card then has no table.
struct QuestTarget {
  const DataTDRow* monster = nullptr;
  // The monster-name variant (a `MonsterText` code: 0 plain, 1 legendary, 2 legendary king,
  // 3 frenzied, 9 extra).
  int nameVariant = 0;
  std::string goal;
  const DataTDRow* layout = nullptr;
  const DataTDRow* difficulty = nullptr;
  const DataTDRow* rates = nullptr;
};

class QuestParams {
 public:
  static constexpr int kCount = 16;

  // The targets of the quest in list order; a target whose monster key matches no "monsters" row
  // is left out (one log line). Reads the game-data cache.
  static std::vector<QuestTarget> targets(const DataTDRow& quest);
  // The value text of parameter k (0–15) of a target with a layout, difficulty and rates row.
  // Throws the data layer's errors when a column is missing or a rate list is too short for
  // `hunters`.
  static std::string calcParam(int k, const QuestTarget& target, int hunters);
  // The goal text: "HP v%" for target type 5, nothing for 0, else "x" + v.
  static std::string goalText(std::int64_t targetType, std::int64_t value);
  // The name variant of a role and legendary code (the legendary code wins).
  static int nameVariant(std::int64_t roleId, std::int64_t legendaryId);
  // The label key and Chinese default of parameter k.
  static const char* labelKey(int k);
  static const char* labelDefault(int k);
};
