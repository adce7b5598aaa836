/*
 * Runs the process-wide game-data cache. `init` runs the application's start-up hooks, fills the
 * static registries by looking up class names in the hooks' constructor maps, then links table
 * relations and builds the indexes, weapon trees and search callbacks. Tables are reached through
 * a replaceable lookup keyed by name plus ".td". `getTableRows` caches row lists by name, and the
 * row-by-id lookups first send a weapon id to its type's table. The hooks and the table source
 * live in function-local statics that persist across every `init`, while the registries are
 * emptied and refilled each time.
 */
#include "domain/gamedata/cache.h"

#include <algorithm>
#include <span>

#include "base/flow/flow_state.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/errors.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/formats/data_td.h"
#include "build_settings.h"
#include "domain/gamedata/cache_indexes.h"
#include "domain/gamedata/client_version.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/weapon_tree_cache.h"
#include "domain/gamedata/weapon_type.h"

// Filled lazily by `getTableRows` and emptied by each `init`, so a restart reads the tables loaded
// at that time.
NameMap<const TableRows*> Cache::tables;
NameMap<DataEntryHandler> Cache::handlers;
NameMap<std::shared_ptr<ListDelegateBase>> Cache::listDelegates;
NameMap<std::shared_ptr<ListDelegateBase>> Cache::chooseDelegates;
NameMap<std::shared_ptr<DetailDelegateBase>> Cache::detailDelegates;
std::shared_ptr<UserData> Cache::ud;
IdMap<std::vector<std::shared_ptr<UserTalisman>>> Cache::skillUserTalismanMap;

namespace {

Logger& serviceLog() {
  return Logger::get("Dizezo");
}

// A function-local static, so the hooks exist on first use whatever the order of static
// initialisation across files. They keep their value across every `init` and are read live by
// `getListDelegate` and `hasListDelegate`.
CacheStartup& startupHooks() {
  static CacheStartup hooks;
  return hooks;
}

// The data-set loader's load cache, unless a test serves its own tables.
TdTableLookup& sourceSlot() {
  // Starts as ConfigManager::getTable; `setTableSource` writes here, and `findTable` and
  // `preloadRelations` read it on every lookup.
  static TdTableLookup source = &ConfigManager::getTable;
  return source;
}

// Builds the load id by appending ".td" ("armordata" gives "armordata.td") and asks the current
// source. An empty source gives null instead of a call on an empty std::function.
DataTD* findTable(std::string_view name) {
  const TdTableLookup& source = sourceSlot();
  if (!source) return nullptr;
  std::string id;
  id.reserve(name.size() + 3);
  id.append(name).append(".td");
  return source(id);
}

using Registration = Cache::ClassRegistration;

// The 19 table keys with an entry descriptor, and the class name each key's constructor is looked
// up under in `classes.entries`.
constexpr Registration kEntries[] = {
    {"skillcommondata", "DataEntrySkill"},
    {"armordata", "DataEntryArmor"},
    {"armorseriesdata", "DataEntryArmorSeries"},
    {"weapons", "DataEntryWeapon"},
    {"itemdata", "DataEntryItems"},
    {"rodinsectdata", "DataEntryRodInsects"},
    {"otomoweapondata", "DataEntryOtomoWeapon"},
    {"otomoarmordata", "DataEntryOtomoArmor"},
    {"medaldata", "DataEntryMedal"},
    {"title_worddata", "DataEntryTitleWord"},
    {"monsters", "DataEntryMonsters"},
    {"accessorydata", "DataEntryDecor"},
    {"amuletdata", "DataEntryAmulet"},
    {"customamulet", "DataEntryCustomAmulet"},
    {"quests", "DataEntryQuests"},
    {"activities", "DataEntryNpcMissions"},
    {"maps", "DataEntryMaps"},
    {"map_markers", "DataEntryMapMarker"},
    {"hornskills", "DataEntryHornSkills"},
};

// The 15 tables with their own list delegate; `getListDelegate` hands any other table a new
// general delegate.
constexpr Registration kListDelegates[] = {
    {"skillcommondata", "SkillsListDelegate"},
    {"armordata", "ArmorsListDelegate"},
    {"armorseriesdata", "ArmorSeriesListDelegate"},
    {"weapons", "WeaponsListDelegate"},
    {"itemdata", "ItemsListDelegate"},
    {"rodinsectdata", "RodInsectsListDelegate"},
    {"otomoweapondata", "OtomoWeaponListDelegate"},
    {"otomoarmordata", "OtomoArmorListDelegate"},
    {"medaldata", "MedalListDelegate"},
    {"title_worddata", "TitleWordListDelegate"},
    {"monsters", "MonstersListDelegate"},
    {"accessorydata", "DecorsListDelegate"},
    {"amuletdata", "AmuletsListDelegate"},
    {"quests", "QuestListDelegate"},
    {"activities", "NpcMissionListDelegate"},
};

// Returned as is by `detailDelegateClasses`, so this order is the order callers see.
constexpr Registration kDetailDelegates[] = {
    {"skillcommondata", "SkillDetailDelegate"},
    {"armordata", "ArmorDetailDelegate"},
    {"armorseriesdata", "ArmorSeriesDetailDelegate"},
    {"weapons", "WeaponsDetailDelegate"},
    {"itemdata", "ItemDetailDelegate"},
    {"rodinsectdata", "RodInsectsDetailDelegate"},
    {"otomoweapondata", "OtomoWeaponDetailDelegate"},
    {"otomoarmordata", "OtomoArmorDetailDelegate"},
    {"medaldata", "MedalDetailDelegate"},
    {"title_worddata", "TitleWordDetailDelegate"},
    {"monsters", "MonsterDetailDelegate"},
    {"accessorydata", "DecorDetailDelegate"},
    {"amuletdata", "AmuletDetailDelegate"},
    {"quests", "QuestDetailDelegate"},
    {"activities", "NpcMissionDetailDelegate"},
    {"maps", "MapDetailDelegate"},
    {"hornskills", "HornSkillDetailDelegate"},
};

// Keyed by usage + "/" + the table the picker lists. "simulator/skillcommondata" and
// "simulator/skills" get separate instances of the same class, each with its own filters.
constexpr Registration kChooseDelegates[] = {
    {"build/armordata", "BuildArmorChooseDelegate"},
    {"build/weapons", "BuildWeaponChooseDelegate"},
    {"build/accessorydata", "BuildDecorChooseDelegate"},
    {"build/amuletdata", "BuildAmuletChooseDelegate"},
    {"simulator-lock/weapons", "SimulatorLockWeaponChooseDelegate"},
    {"simulator-exclude/weapons", "SimulatorExcludeWeaponChooseDelegate"},
    {"simulator/skillcommondata", "SimulatorSkillChooseDelegate"},
    {"simulator-lock/armordata", "SimulatorLockArmorChooseDelegate"},
    {"simulator-exclude/armordata", "SimulatorExcludeArmorChooseDelegate"},
    {"artianweapon-sim/weapons", "ArtianWeaponChooseDelegate"},
    {"simulator/skills", "SimulatorSkillChooseDelegate"},
    {"simulator-exclude/amuletdata", "SimulatorExcludeAmuletChooseDelegate"},
    {"simulator-lock/amuletdata", "SimulatorLockAmuletChooseDelegate"},
    {"my/accessorydata", "MyDecorChooseDelegate"},
};

// Looked up directly in the list-delegate constructors and never registered in `listDelegates`.
constexpr std::string_view kGeneralListDelegate = "GeneralWikiListDelegate";

// Registers every class that has a constructor; the keys of those without one are appended to
// `missing` ("key (Class)"), for one line about them all.
template <class Factories, class Map, class Wrap>
void registerAll(std::span<const Registration> registrations, const Factories& factories, Map& map, Wrap wrap,
                 std::string& missing) {
  // A class name that is absent from the constructors, or mapped to an empty function, is skipped
  // and recorded. For example, a missing "DataEntryMedal" appends "medaldata (DataEntryMedal)" to
  // `missing`.
  for (const Registration& r : registrations) {
    const auto it = factories.find(r.className);
    if (it == factories.end() || !it->second) {
      if (!missing.empty()) missing += ", ";
      missing.append(r.key).append(" (").append(r.className).append(")");
      continue;
    }
    // Calls the constructor once per registration, so two keys naming one class get two separate
    // objects. insert_or_assign means a repeated key keeps the later object.
    map.insert_or_assign(std::string(r.key), wrap(it->second()));
  }
}

// "build" and "armordata" give "build/armordata", the form of the keys in kChooseDelegates.
std::string chooseKey(std::string_view usage, std::string_view main) {
  std::string key;
  key.reserve(usage.size() + 1 + main.size());
  key.append(usage).append("/").append(main);
  return key;
}

// {3, 12} gives "[3, 12]", and an empty list gives "[]"; used only for the extra-skills console
// line.
std::string intListText(const std::vector<std::int64_t>& values) {
  std::string text = "[";
  for (std::size_t i = 0; i < values.size(); ++i) {
    if (i > 0) text += ", ";
    text += std::to_string(values[i]);
  }
  return text + "]";
}

}  // namespace

// --- Start-up -----------------------------------------------------------------------------------

void Cache::setStartup(CacheStartup startup) {
  // Takes effect at the next `init` for everything `init` builds. `getListDelegate`,
  // `hasListDelegate` and `resetCache` read the new hooks at once.
  startupHooks() = std::move(startup);
}

const CacheStartup& Cache::startup() {
  return startupHooks();
}

void Cache::setTableSource(TdTableLookup source) {
  // An empty source is replaced by the load cache rather than stored, so this resets the lookup to
  // its default instead of disabling it.
  sourceSlot() = source ? std::move(source) : TdTableLookup(&ConfigManager::getTable);
}

const TdTableLookup& Cache::tableSource() {
  return sourceSlot();
}

void Cache::init() {
  const CacheStartup& hooks = startupHooks();
  // Unset hooks are skipped. Without newUserData, `ud` becomes null, and the talisman map and the
  // needed-skills step then treat the user data as absent.
  if (hooks.initSettings) hooks.initSettings();
  if (hooks.initRating) hooks.initRating();
  ud = hooks.newUserData ? hooks.newUserData() : nullptr;

  // Emptied before refilling so that nothing from an earlier start survives in these maps;
  // `skillUserTalismanMap` is not touched here.
  tables = {};
  handlers = {};
  listDelegates = {};
  chooseDelegates = {};
  detailDelegates = {};

  const CacheClassFactories& classes = hooks.classes;
  // Shared by all four registerAll calls, so every unregistered class across all registries ends
  // up in one warning line.
  std::string missing;
  registerAll(
      kEntries, classes.entries, handlers,
      [](std::shared_ptr<DataEntryBase> entry) { return DataEntryHandler{std::move(entry)}; }, missing);
  registerAll(
      kListDelegates, classes.listDelegates, listDelegates, [](auto d) { return d; }, missing);
  registerAll(
      kDetailDelegates, classes.detailDelegates, detailDelegates, [](auto d) { return d; }, missing);
  // Choose delegates are made by the list-delegate constructors, but under "usage/table" keys in
  // their own map.
  registerAll(
      kChooseDelegates, classes.listDelegates, chooseDelegates, [](auto d) { return d; }, missing);
  if (!missing.empty()) serviceLog().warning("no constructor, left unregistered: " + missing);

  // Only registered list and choose delegates are initialised here. Detail delegates and the
  // general list delegate are never initialised in this file.
  for (auto it = listDelegates.begin(); it != listDelegates.end(); ++it) it->second->init();
  for (auto it = chooseDelegates.begin(); it != chooseDelegates.end(); ++it) it->second->init();

  // The search-text caches are emptied before the steps that rebuild data. `loadHRData` and
  // `loadQuestRewards` read through `getTableRows`, whose `tables` cache was emptied above, so
  // they see this start's tables.
  resetCache();
  preloadRelations();
  cache::loadHRData();
  cache::loadQuestRewards();
  if (hooks.loadSearchCaches) hooks.loadSearchCaches();
  rebuildHaseiData();
  initSimulatorCallbacks();
}

// --- Registries ---------------------------------------------------------------------------------

void Cache::registerEntries(const CacheClassFactories& classes) {
  // Clears only `handlers`; tables, delegates and `ud` keep whatever they held.
  handlers = {};
  std::string missing;
  registerAll(
      kEntries, classes.entries, handlers,
      [](std::shared_ptr<DataEntryBase> entry) { return DataEntryHandler{std::move(entry)}; }, missing);
  if (!missing.empty()) serviceLog().warning("no constructor, left unregistered: " + missing);
}

std::shared_ptr<DataEntryBase> Cache::getEntryHandler(std::string_view table) {
  // The transparent hash and equal_to<> let a string_view be looked up without building a
  // std::string.
  const auto it = handlers.find(table);
  if (it == handlers.end()) throw RangeError("no entry registered for \"" + std::string(table) + "\"");
  return it->second.entry;
}

bool Cache::hasEntryHandler(std::string_view table) {
  return handlers.find(table) != handlers.end();
}

std::shared_ptr<ListDelegateBase> Cache::getListDelegate(std::string_view table) {
  const auto it = listDelegates.find(table);
  if (it != listDelegates.end()) return it->second;
  // A table without a registered delegate falls back to the general constructor from the live
  // start-up hooks. A new, uninitialised object is built on each call.
  const auto& factories = startupHooks().classes.listDelegates;
  const auto general = factories.find(kGeneralListDelegate);
  if (general == factories.end() || !general->second) {
    throw std::logic_error("no constructor for GeneralWikiListDelegate");
  }
  return general->second();
}

bool Cache::hasListDelegate(std::string_view table) {
  // Mirrors getListDelegate's two checks, so true means getListDelegate will not throw its
  // logic_error.
  if (listDelegates.find(table) != listDelegates.end()) return true;
  const auto& factories = startupHooks().classes.listDelegates;
  const auto general = factories.find(kGeneralListDelegate);
  return general != factories.end() && general->second;
}

std::shared_ptr<DetailDelegateBase> Cache::getDetailDelegate(std::string_view table) {
  const auto it = detailDelegates.find(table);
  // Tables outside kDetailDelegates, or whose constructor was missing at `init`, give null rather
  // than an error.
  return it == detailDelegates.end() ? nullptr : it->second;
}

std::span<const Cache::ClassRegistration> Cache::detailDelegateClasses() {
  // A span over a constexpr array with static storage, so it stays valid for the whole program.
  return kDetailDelegates;
}

std::shared_ptr<ListDelegateBase> Cache::getChooseDelegate(std::string_view usage, std::string_view main) {
  const std::string key = chooseKey(usage, main);
  const auto it = chooseDelegates.find(key);
  // The error text carries the composed key, for example "simulator/weapons", to show which usage
  // and table pair was asked for.
  if (it == chooseDelegates.end()) throw RangeError("no choose delegate registered for \"" + key + "\"");
  return it->second;
}

bool Cache::hasChooseDelegate(std::string_view usage, std::string_view main) {
  return chooseDelegates.find(chooseKey(usage, main)) != chooseDelegates.end();
}

void Cache::resetCache() {
  // What the localised texts keep (the tag's monster index, the marker group names) follows the
  // languages and tables of this start.
  Local::resetCaches();
  // Hooks are called in their stored order; empty functions are skipped.
  for (const auto& reset : startupHooks().searchCacheResets) {
    if (reset) reset();
  }
}

void Cache::rebuildHaseiData() {
  // Errors are caught here so that `init` still reaches `initSimulatorCallbacks` when the weapon
  // trees fail. Only std::exception is caught, and anything else propagates.
  try {
    WeaponTreeCache::loadCache();
  } catch (const std::exception& e) {
    consolePrint(e.what());
  }
}

void Cache::rebuildUserTalismanRelations() {
  // Cleared first, so when `ud` or either hook is missing the map ends up empty rather than stale.
  skillUserTalismanMap.clear();
  const CacheStartup& hooks = startupHooks();
  if (!ud || !hooks.talismans || !hooks.talismanSkillIds) return;
  for (const auto& talisman : hooks.talismans(*ud)) {
    // Null entries in the talisman list are skipped.
    if (!talisman) continue;
    const std::vector<std::int64_t> skillIds = hooks.talismanSkillIds(*talisman);
    // A talisman names at most three skills; the same skill twice lists it twice.
    for (std::size_t i = 0; i < skillIds.size() && i < 3; ++i) {
      if (skillIds[i] == 0) continue;
      skillUserTalismanMap[skillIds[i]].push_back(talisman);
    }
  }
}

void Cache::initSimulatorCallbacks() {
  CacheSimulatorPort* port = startupHooks().simulator.get();
  // Without a simulator port the coordinator's callbacks are left as they were.
  if (port == nullptr) return;
  SearchCoordinator& coordinator = port->coresim();

  // Each batch is appended to the accumulated results, but the skill filter runs on the new batch
  // only. The needed skills are recomputed from the current `ud` on every call, and an empty map
  // is used when `ud` or the hook is missing.
  coordinator.onResults = [port](SearchCoordinator& co, const GearBuildSummaryList& results) {
    GearBuildSummaryList& all = port->searchResults();
    all.insert(all.end(), results.begin(), results.end());
    port->applySkillFilterOnResults(results);
    consolePrint("workers: " + std::to_string(co.workerCount()));
    const CacheStartup& hooks = startupHooks();
    const IdMap<std::int64_t> needed =
        (ud && hooks.neededSkills) ? hooks.neededSkills(*ud) : IdMap<std::int64_t>{};
    port->updateExtraSkills(needed);
    port->simUpdate().rebuild();
    consolePrint("received results: " + std::to_string(results.size()));
  };

  // Replaces the stored extra skills rather than merging, then sorts them ascending: [12, 3] is
  // stored as [3, 12].
  coordinator.onExtraSkills = [port](SearchCoordinator&, const std::vector<std::int64_t>& extraSkills) {
    consolePrint("coresim callback extra: " + intListText(extraSkills));
    std::vector<std::int64_t>& all = port->allExtraSkills();
    all.clear();
    all.insert(all.end(), extraSkills.begin(), extraSkills.end());
    std::sort(all.begin(), all.end());
    port->simUpdate().rebuild();
  };

  // A working extra-skill search calls once per progress report: only a new state or phase is
  // written.
  coordinator.onStateChanged =
      [port, logged = std::make_shared<std::pair<BuildSimulatorState, int>>(BuildSimulatorState::Ended, -2)](
          SearchCoordinator& co, BuildSimulatorState state) {
        // State and phase are compared as one pair, so a new phase within the same state counts as
        // a change. The shared_ptr lets the non-mutable lambda update its last pair, and copies of
        // the std::function share it.
        const std::pair<BuildSimulatorState, int> now{state, co.extraPhase()};
        if (now != *logged && Logger::isLoggable(LogLevel::FINEST)) {
          serviceLog().finest("coresim callback state: " + toString(state) +
                              " extraphase: " + std::to_string(co.extraPhase()));
        }
        *logged = now;
        // The view is rebuilt on every call, not only when the state or phase changes.
        port->simUpdate().rebuild();
      };
}

bool Cache::checkBelowVersion() {
  const std::string& configured = startupHooks().clientVersion;
  // An empty configured version falls back to the version from build settings.
  return checkBelowVersion(configured.empty() ? build_settings::clientVersion : std::string_view(configured));
}

bool Cache::checkBelowVersion(std::string_view clientVersion) {
  const std::vector<std::int64_t> parts = parseClientVersion(clientVersion);
  // "1.1.0" and "0.9.0" give true. "1.0.5" gives false because the third part is above 0, and
  // "2.0.0" gives false because the first part is above 1.
  return !(parts[0] > 1 || parts[1] > 1 || parts[2] > 0);
}

// --- Table lookup -------------------------------------------------------------------------------

const TableRows& Cache::getTableRows(std::string_view name, std::optional<std::string_view> subType) {
  // The subtype replaces the name entirely, so both the cache key and the lookup use the subtype's
  // name.
  if (subType) name = *subType;
  const auto it = tables.find(name);
  if (it != tables.end()) return *it->second;
  DataTD* table = findTable(name);
  if (table == nullptr) {
    // Not cached: the table may be loaded by the next call.
    static const TableRows kNone;
    return kNone;
  }
  // Stores a pointer to the table's own row list, so later calls return that same list.
  const TableRows* rows = &table->rows();
  tables.insert({std::string(name), rows});
  return *rows;
}

DataTD& Cache::getTable(std::string_view name) {
  DataTD* table = findTable(name);
  if (table == nullptr) throw RangeError("no table loaded under " + std::string(name) + ".td");
  return *table;
}

DataTD* Cache::loadedTable(std::string_view name) {
  return findTable(name);
}

std::string_view Cache::findSubTypeName(std::string_view name, std::int64_t id) {
  if (name == "weapons") {
    // A type index outside 0 to kWeaponTypeCount - 1 falls through and keeps the name "weapons".
    const int type = weaponTypeIndexOfId(id);
    if (type >= 0 && type < kWeaponTypeCount) return weaponTypeName(type);
  }
  return name;
}

std::string_view Cache::findMainTypeName(std::string_view name) {
  // A weapon type's table name maps back to "weapons"; any other name is returned unchanged.
  return weaponTypeFromName(name) ? std::string_view("weapons") : name;
}

DataTDRow& Cache::getTableRowByID(std::string_view name, std::int64_t id) {
  // Routing comes first, so the error messages and log lines below name the weapon type's table
  // rather than "weapons".
  name = findSubTypeName(name, id);
  DataTD* table = findTable(name);
  if (table == nullptr) {
    serviceLog().severe("无法打开数据表格: " + std::string(name));
    throw RangeError("no table loaded under " + std::string(name) + ".td");
  }
  // getRowIndex returns -1 for an id the table lacks; the index is cast to size_t only after that
  // check.
  const int index = table->getRowIndex(id);
  if (index == -1) {
    consolePrint("[Table] 无法找到" + std::string(name) + " " + std::to_string(id));
    throw RangeError("no row " + std::to_string(id) + " in " + std::string(name));
  }
  return (*table)[static_cast<std::size_t>(index)];
}

DataTDRow* Cache::getTableRowByIDSafely(std::string_view name, std::int64_t id) {
  name = findSubTypeName(name, id);
  DataTD* table = findTable(name);
  // A missing table is still logged as SEVERE here; only a missing id is silent.
  if (table == nullptr) {
    serviceLog().severe("无法打开数据表格: " + std::string(name));
    return nullptr;
  }
  const int index = table->getRowIndex(id);
  return index == -1 ? nullptr : &(*table)[static_cast<std::size_t>(index)];
}
