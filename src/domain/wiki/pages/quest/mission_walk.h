// The objectives of an NPC mission walked step by step: a step is a run of objective rows of one
// mission; each step lists the missions to do first, each guided objective its related quests and
// the first hunter-rank hint, and the step's last guided objective is followed by what the step
// unlocks.
#pragma once

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

#include "domain/gamedata/row_values.h"

// (activity id, mission id) of a mission entry.
using MissionRef = std::pair<std::int64_t, std::int64_t>;

struct MissionObjective {
  const DataTDRow* row = nullptr;
  // 1-based among the step's guided objectives.
  int number = 0;
  std::vector<std::int64_t> quests;
  struct HunterRankHint {
    std::int64_t rank = 0;
    MissionRef mission;
  };
  std::optional<HunterRankHint> hunterRank;
};

struct MissionUnlocks {
  std::vector<std::int64_t> quests;
  std::vector<MissionRef> missions;
  std::vector<std::int64_t> armors;
  std::vector<std::int64_t> amulets;
  // The step mission, whose weapon recipes the weapons region reads.
  const DataTDRow* mission = nullptr;
};

struct MissionStep {
  int number = 0;
  std::int64_t missionId = 0;
  // Null when the step's "missions" row is missing: no prerequisites and no unlock panel.
  const DataTDRow* mission = nullptr;
  std::vector<MissionRef> prerequisites;
  std::vector<MissionObjective> objectives;
  // After the objective at index `unlockAfter` (absent when none of the step's guided objectives
  // is the mission's last one).
  std::optional<std::size_t> unlockAfter;
  MissionUnlocks unlocks;
};

class MissionWalk {
 public:
  // The steps of the activity row's objectives. Reads the game-data cache and its hunter-rank index.
  static std::vector<MissionStep> walk(const DataTDRow& activity);
};
