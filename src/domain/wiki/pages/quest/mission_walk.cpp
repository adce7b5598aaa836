/*
 * Lays out the steps of an activity's mission chain for a quest page. walk goes through the
 * activity's objective rows in order and starts a new step each time the mission id changes. It
 * fills each step with the mission's prerequisites and its guided objectives, and it adds the
 * quests and hunter-rank hints tied to those objectives. The mission's unlocks attach to its last
 * guided objective. The helpers read related rows through the cache and skip missions whose
 * objectives or activities are missing, so every reference they return points at rows that exist.
 */
#include "domain/wiki/pages/quest/mission_walk.h"

#include <algorithm>
#include <variant>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/cache_indexes.h"
#include "domain/wiki/pages/safe_cells.h"

namespace {

const std::vector<DataTDRow*>& relatedOrEmpty(const DataTDRow& row, std::string_view table) {
  static const std::vector<DataTDRow*> none;
  const std::vector<DataTDRow*>* list = row.related(table);
  return list != nullptr ? *list : none;
}

// Only an integer-list cell can match; a cell holding a single integer gives false.
bool listHolds(const DataTDRow& row, std::string_view column, std::int64_t value) {
  const TdValue* cell = row.getField(column);
  const auto* list = cell != nullptr ? std::get_if<TdIntList>(cell) : nullptr;
  return list != nullptr && std::find(list->begin(), list->end(), value) != list->end();
}

bool hasGuide(const DataTDRow& objective) {
  const TdValue* cell = objective.getField("_AchievedObjectiveList_AchievedObjectiveGuide");
  if (cell == nullptr) return false;
  if (const auto* texts = std::get_if<TdTextList>(cell)) return !texts->empty();
  if (const auto* ints = std::get_if<TdIntList>(cell)) return !ints->empty();
  return false;
}

// Calls front() on the relation, so both callers first check that "activities_objectives" is not
// empty.
std::int64_t firstActivity(const DataTDRow& mission) {
  return rowread::intOr0(*relatedOrEmpty(mission, "activities_objectives").front(), "activity_id");
}

// Each entry pairs the prerequisite mission's first activity with the mission id. A mission that
// is missing, has no objectives, or points at a missing activity is left out.
std::vector<MissionRef> prerequisitesOf(const DataTDRow& mission) {
  std::vector<MissionRef> out;
  const TdValue* cell = mission.getField("open_mission_ids");
  const auto* ids = cell != nullptr ? std::get_if<TdIntList>(cell) : nullptr;
  if (ids == nullptr) return out;
  for (std::int64_t id : *ids) {
    const DataTDRow* pre = Cache::getTableRowByIDSafely("missions", id);
    if (pre == nullptr || relatedOrEmpty(*pre, "activities_objectives").empty()) continue;
    // A step of an NPC mission the data does not hold would be a blank line.
    const std::int64_t activity = firstActivity(*pre);
    if (Cache::getTableRowByIDSafely("activities", activity) != nullptr) out.emplace_back(activity, id);
  }
  return out;
}

// The first mission this step opens that is unlocked at a hunter rank and belongs to another
// activity.
std::optional<MissionObjective::HunterRankHint> hunterRankHint(const DataTDRow& mission, std::int64_t p,
                                                               std::int64_t activity) {
  // Takes the first related mission that is opened by p and has an "hr_cap" whose "_FlagType" is
  // in the HR table. The hint uses the minimum of that range and that mission's last objective's
  // activity, which must differ from the current one.
  for (const DataTDRow* r : relatedOrEmpty(mission, "missions")) {
    if (!listHolds(*r, "open_mission_ids", p)) continue;
    const std::vector<DataTDRow*>& caps = relatedOrEmpty(*r, "hr_cap");
    if (caps.empty()) continue;
    const auto range = cache::cacheHRData.find(rowread::intOr0(*caps.front(), "_FlagType"));
    if (range == cache::cacheHRData.end()) continue;
    const std::vector<DataTDRow*>& objectives = relatedOrEmpty(*r, "activities_objectives");
    if (objectives.empty()) continue;
    const std::int64_t other = rowread::intOr0(*objectives.back(), "activity_id");
    if (other == activity) continue;
    return MissionObjective::HunterRankHint{range->second.min, {other, safe_cells::idOf(*r)}};
  }
  return std::nullopt;
}

// The unlocks of mission p are quests whose "premission_id" is p, missions that list p in
// "open_mission_ids" and lead to another existing activity, and the ids of every related armor and
// amulet recipe.
MissionUnlocks unlocksOf(const DataTDRow& mission, std::int64_t p, std::int64_t activity) {
  MissionUnlocks out;
  out.mission = &mission;
  for (const DataTDRow* quest : relatedOrEmpty(mission, "quests"))
    if (rowread::intOr0(*quest, "premission_id") == p) out.quests.push_back(rowread::intOr0(*quest, "udid"));
  for (const DataTDRow* r : relatedOrEmpty(mission, "missions")) {
    if (!listHolds(*r, "open_mission_ids", p)) continue;
    const std::int64_t udid = rowread::intOr0(*r, "udid");
    const DataTDRow* opened = Cache::getTableRowByIDSafely("missions", udid);
    if (opened == nullptr || relatedOrEmpty(*opened, "activities_objectives").empty()) continue;
    const std::int64_t other = firstActivity(*opened);
    if (other != activity && Cache::getTableRowByIDSafely("activities", other) != nullptr)
      out.missions.emplace_back(other, udid);
  }
  for (const DataTDRow* r : relatedOrEmpty(mission, "armorrecipedata"))
    out.armors.push_back(safe_cells::idOf(*r));
  for (const DataTDRow* r : relatedOrEmpty(mission, "amuletrecipedata"))
    out.amulets.push_back(safe_cells::idOf(*r));
  return out;
}

}  // namespace

std::vector<MissionStep> MissionWalk::walk(const DataTDRow& activityRow) {
  std::vector<MissionStep> steps;
  const std::int64_t activity = safe_cells::idOf(activityRow);
  std::int64_t previous = 0;
  // -1 matches no objective until a step's mission also exists as a quest with the same id.
  std::int64_t questEnd = -1;
  for (const DataTDRow* o : relatedOrEmpty(activityRow, "activities_objectives")) {
    const std::int64_t p = rowread::intOr0(*o, "mission_id");
    // Only consecutive rows with the same mission id merge, so a mission that returns later starts
    // a new step. The empty check lets a first mission id of 0 still open a step.
    if (steps.empty() || p != previous) {
      MissionStep step;
      step.number = static_cast<int>(steps.size()) + 1;
      step.missionId = p;
      step.mission = Cache::getTableRowByIDSafely("missions", p);
      if (step.mission != nullptr) step.prerequisites = prerequisitesOf(*step.mission);
      questEnd = step.mission != nullptr && Cache::getTableRowByIDSafely("quests", p) != nullptr
                     ? rowread::intOr0(*step.mission, "_QuestEndObjectiveID")
                     : -1;
      steps.push_back(std::move(step));
      previous = p;
    }
    MissionStep& step = steps.back();
    // Rows without a guide are dropped. Objective numbers count only guided rows, so they can skip
    // row positions.
    if (!hasGuide(*o)) continue;
    MissionObjective objective;
    objective.row = o;
    objective.number = static_cast<int>(step.objectives.size()) + 1;
    const std::int64_t number = rowread::intOr0(*o, "_MissionObjectiveID");
    if (number == questEnd) objective.quests.push_back(p);
    if (step.mission != nullptr) {
      // The first objective also lists related missions whose "while_mission_id" is p.
      if (number == 1) {
        for (const DataTDRow* r : relatedOrEmpty(*step.mission, "missions"))
          if (rowread::intOr0(*r, "while_mission_id") == p) objective.quests.push_back(safe_cells::idOf(*r));
      }
      objective.hunterRank = hunterRankHint(*step.mission, p, activity);
    }
    step.objectives.push_back(std::move(objective));
    if (step.mission == nullptr) continue;
    // The unlock panel follows the mission's last guided objective row, of any activity.
    const DataTDRow* lastGuided = nullptr;
    for (const DataTDRow* r : relatedOrEmpty(*step.mission, "activities_objectives"))
      if (hasGuide(*r)) lastGuided = r;
    // The last guided row is found across every activity in the mission, so a mission whose last
    // guided row belongs to another activity shows no unlock panel on this page.
    if (lastGuided != nullptr && safe_cells::idOf(*lastGuided) == safe_cells::idOf(*o)) {
      step.unlockAfter = step.objectives.size() - 1;
      step.unlocks = unlocksOf(*step.mission, p, activity);
    }
  }
  return steps;
}
