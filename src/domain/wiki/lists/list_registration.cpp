/*
 * Registers each list delegate's factory under its class name in the start-up cache description,
 * and adds a hook that empties the shared keyword search texts whenever the search caches are
 * reset.
 */
#include "domain/wiki/lists/list_registration.h"

#include <memory>

#include "domain/gamedata/cache_startup.h"
#include "domain/wiki/lists/delegates/amulets_list_delegate.h"
#include "domain/wiki/lists/delegates/armor_series_list_delegate.h"
#include "domain/wiki/lists/delegates/armors_list_delegate.h"
#include "domain/wiki/lists/delegates/decors_list_delegate.h"
#include "domain/wiki/lists/delegates/items_list_delegate.h"
#include "domain/wiki/lists/delegates/medal_list_delegate.h"
#include "domain/wiki/lists/delegates/monsters_list_delegate.h"
#include "domain/wiki/lists/delegates/npc_mission_list_delegate.h"
#include "domain/wiki/lists/delegates/otomo_armor_list_delegate.h"
#include "domain/wiki/lists/delegates/otomo_weapon_list_delegate.h"
#include "domain/wiki/lists/delegates/quest_list_delegate.h"
#include "domain/wiki/lists/delegates/rod_insects_list_delegate.h"
#include "domain/wiki/lists/delegates/skills_list_delegate.h"
#include "domain/wiki/lists/delegates/title_word_list_delegate.h"
#include "domain/wiki/lists/delegates/weapons_list_delegate.h"
#include "domain/wiki/lists/general_wiki_list_delegate.h"
#include "domain/wiki/lists/keyword_filter.h"

namespace {

// Each factory creates a new, uninitialised delegate of type D; the name string is the key the
// cache looks it up by.
template <class D>
void add(CacheStartup& startup, const char* name) {
  // A later registration under the same name replaces the earlier factory.
  startup.classes.listDelegates[name] = []() -> std::shared_ptr<ListDelegateBase> {
    return std::make_shared<D>();
  };
}

}  // namespace

void addListDelegates(CacheStartup& startup) {
  add<SkillsListDelegate>(startup, "SkillsListDelegate");
  add<ArmorsListDelegate>(startup, "ArmorsListDelegate");
  add<ArmorSeriesListDelegate>(startup, "ArmorSeriesListDelegate");
  add<WeaponsListDelegate>(startup, "WeaponsListDelegate");
  add<ItemsListDelegate>(startup, "ItemsListDelegate");
  add<RodInsectsListDelegate>(startup, "RodInsectsListDelegate");
  add<OtomoWeaponListDelegate>(startup, "OtomoWeaponListDelegate");
  add<OtomoArmorListDelegate>(startup, "OtomoArmorListDelegate");
  add<MedalListDelegate>(startup, "MedalListDelegate");
  add<TitleWordListDelegate>(startup, "TitleWordListDelegate");
  add<MonstersListDelegate>(startup, "MonstersListDelegate");
  add<DecorsListDelegate>(startup, "DecorsListDelegate");
  add<AmuletsListDelegate>(startup, "AmuletsListDelegate");
  add<QuestListDelegate>(startup, "QuestListDelegate");
  add<NpcMissionListDelegate>(startup, "NpcMissionListDelegate");
  // Ready when handed out: the detail pages' neighbour order must not depend on the caller.
  startup.classes.listDelegates["GeneralWikiListDelegate"] = []() -> std::shared_ptr<ListDelegateBase> {
    auto general = std::make_shared<GeneralWikiListDelegate>();
    // Unlike the other factories, this one runs init before handing the delegate out, so its
    // filters and keyword filter already exist.
    general->init();
    return general;
  };
  // Without this hook the shared search texts would outlive the cache rebuild, and rows keyed by
  // address could pick up another row's text.
  startup.searchCacheResets.push_back([] { KeywordFilter::cachedSearchStrings().clear(); });
}
