/*
 * Registers a factory for each of the two detail delegates under its class name; each call of a
 * factory makes a new shared delegate for the cache to use.
 */
#include "features/wiki/pages/quest/quest_detail_delegates.h"

#include <memory>

#include "domain/gamedata/cache_startup.h"
#include "features/wiki/pages/quest/npc_mission_detail_delegate.h"
#include "features/wiki/pages/quest/quest_detail_delegate.h"

void addQuestDetailDelegates(CacheClassFactories& classes) {
  classes.detailDelegates["QuestDetailDelegate"] = []() -> std::shared_ptr<DetailDelegateBase> {
    return std::make_shared<QuestDetailDelegate>();
  };
  classes.detailDelegates["NpcMissionDetailDelegate"] = []() -> std::shared_ptr<DetailDelegateBase> {
    return std::make_shared<NpcMissionDetailDelegate>();
  };
}
