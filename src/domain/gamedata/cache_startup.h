// What the application hands the game-data cache so that `Cache::init` can run its steps.
//
// The cache sits below the settings registry's users, the interface layers and the search engine;
// each of those plugs its part of the start-up in here once, before the first `Cache::init`.
// Every hook is optional: an unset hook is a step that does nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "base/buildsim/records/id_map.h"
#include "domain/gamedata/cache_simulator_port.h"
#include "domain/gamedata/delegate_bases.h"

class UserData;
class UserTalisman;

// Constructors of the classes the cache registers, by class name ("SkillsListDelegate"). The
// cache owns which class goes under which key and in which order; the interface layers only say
// how each class is made. A class without a constructor here is left out of the registries with
// a warning, so the program starts while those layers are still incomplete.
struct CacheClassFactories {
  std::map<std::string, std::function<std::shared_ptr<DataEntryBase>()>, std::less<>> entries;
  // List and choose delegates, and "GeneralWikiListDelegate", the fallback of getListDelegate.
  std::map<std::string, std::function<std::shared_ptr<ListDelegateBase>()>, std::less<>> listDelegates;
  std::map<std::string, std::function<std::shared_ptr<DetailDelegateBase>()>, std::less<>> detailDelegates;
};

struct CacheStartup {
  // Step 1: the settings registry (`AppPersist.init`).
  std::function<void()> initSettings;
  // Step 2: the app-rating prompt (`Rating.initRating`).
  std::function<void()> initRating;
  // Step 3: a new user-data object, already loaded (`UserData` + `load`).
  std::function<std::shared_ptr<UserData>()> newUserData;
  // Steps 5 and 6, and the fallback list delegate.
  CacheClassFactories classes;
  // Step 7: empties the search-text caches of the keyword filters and of the wiki root search.
  std::vector<std::function<void()>> searchCacheResets;
  // Step 10: the build search's decoration and slot caches (`BuildBranch.loadCache`).
  std::function<void()> loadSearchCaches;
  // Step 12: the search module whose coordinator gets the result callbacks.
  std::shared_ptr<CacheSimulatorPort> simulator;

  // How the cache reads the user data it indexes and hands to the search callbacks.
  // The wanted skill levels of the saved search conditions (`getNeedSp` of `curSimCondition`).
  std::function<IdMap<std::int64_t>(const UserData&)> neededSkills;
  // The user's talismans in list order.
  std::function<std::vector<std::shared_ptr<UserTalisman>>(const UserData&)> talismans;
  // The skill ids of a talisman's skill entries, in entry order (0 for an empty entry).
  std::function<std::vector<std::int64_t>(const UserTalisman&)> talismanSkillIds;

  // The client version of the service configuration ("1.4.2"); empty means the built one.
  std::string clientVersion;
};
