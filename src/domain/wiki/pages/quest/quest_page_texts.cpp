/*
 * Builds the quest page's side texts: the localised source/type caption, a star count held to
 * seven, and the kind of a prerequisite mission id, found by looking it up in the cache's
 * "missions", "activities" and "quests" tables.
 */
#include "domain/wiki/pages/quest/quest_page_texts.h"

#include <algorithm>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/quest_row.h"

std::string QuestPageTexts::typeText(const DataTDRow& quest) {
  const StoredCell source = QuestRow::source(quest);
  // A source cell that is missing or not an integer falls back to source code 0 instead of
  // failing.
  const auto* s = source != nullptr ? std::get_if<std::int64_t>(source) : nullptr;
  return Local::getQuestSourceName(s != nullptr ? *s : 0) + "/" +
         Local::getQuestTypeName(QuestRow::type(quest));
}

int QuestPageTexts::filledStars(std::int64_t level) {
  // For example, level 9 gives 7, level -2 gives 0 and level 4 gives 4.
  return static_cast<int>(std::clamp<std::int64_t>(level, 0, 7));
}

QuestPageTexts::PreEntry QuestPageTexts::preEntry(std::int64_t missionId) {
  // Ids of 0 and below return the default entry, of kind none, without reading the cache.
  if (missionId < 1) return {};
  const DataTDRow* mission = Cache::getTableRowByIDSafely("missions", missionId);
  if (mission == nullptr) return {PreEntry::missing, 0};
  // The entry is shown only when the row it links to exists: a group holding a blank row would be
  // a caption over nothing.
  const std::vector<DataTDRow*>* objectives = mission->related("activities_objectives");
  if (objectives != nullptr && !objectives->empty()) {
    // Only the first objective row decides the activity; the others are not read.
    const std::int64_t activity = rowread::intOr0(*objectives->front(), "activity_id");
    if (Cache::getTableRowByIDSafely("activities", activity) == nullptr) return {PreEntry::missing, 0};
    return {PreEntry::mission, activity};
  }
  // Without objective rows, the same id is looked up in the "quests" table.
  if (Cache::getTableRowByIDSafely("quests", missionId) == nullptr) return {PreEntry::missing, 0};
  return {PreEntry::quest, 0};
}
