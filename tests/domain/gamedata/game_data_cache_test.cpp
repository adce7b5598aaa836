/*
 * Tests how the game data Cache starts up. SetUp installs a CacheStartup whose step callbacks
 * append to the shared events list and whose class constructors build StandIn objects tagged with
 * their class name, so a test can read back which class sits under each registry key and in what
 * order the steps ran. FakeSimulator takes the search module's part and records what the cache's
 * result, extra-skill and state callbacks do to it. TearDown resets the startup, the talisman
 * index and the user data, which are static and would otherwise carry into the next test. Further
 * tests cover the version check, tree and index errors, and a start on the generated data set.
 */
#include <gtest/gtest.h>

#include "base/buildsim/records/simulator_preset.h"
#include "base/flow/flow_dispatcher.h"
#include "base/flow/flow_state.h"
#include "base/sdk/core/errors.h"
#include "cache_class_names.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cache_indexes.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/weapon_tree_cache.h"
#include "domain/gamedata/weapon_type.h"
#include "game_tables.h"
#include "generated_set.h"
#include "support/console_capture.h"

// Carries only an id, which FakeSimulator's result filter reads.
class GearBuildSummary {
 public:
  int id = 0;
};

namespace {

// What happened during a start-up, in order.
std::vector<std::string> events;

// Each StandIn class keeps the class name it was constructed under, which classOf reads back to
// tell which constructor the cache used for a key.
class StandInEntry : public DataEntryBase {
 public:
  explicit StandInEntry(std::string cls) : className(std::move(cls)) {}
  std::string className;
};

// init counts its calls and logs "init <class>", so tests can check that each delegate is
// initialised once and in registry order. StandInDetail has no init override, so detail delegates
// leave no events.
class StandInList : public ListDelegateBase {
 public:
  explicit StandInList(std::string cls) : className(std::move(cls)) {}
  void init() override {
    ++initCount;
    events.push_back("init " + className);
  }
  std::string className;
  int initCount = 0;
};

class StandInDetail : public DetailDelegateBase {
 public:
  explicit StandInDetail(std::string cls) : className(std::move(cls)) {}
  std::string className;
};

// The fixed worker count 5 and extra phase -1 show up verbatim in the console and log lines
// checked by ResultCallbacksCollectFilterAndNotify.
class FakeCoordinator : public SearchCoordinator {
 public:
  std::size_t workerCount() const override { return 5; }
  int extraPhase() const override { return -1; }
};

// The search module: the result filter admits results whose id is even.
class FakeSimulator : public CacheSimulatorPort {
 public:
  // Builds the coordinator on first call and keeps it, so a second start sees the same object, as
  // the second-start test checks by address.
  SearchCoordinator& coresim() override {
    if (!coordinator) coordinator = std::make_unique<FakeCoordinator>();
    return *coordinator;
  }
  GearBuildSummaryList& searchResults() override { return results; }
  // With a batch of ids 1, 2 and 3, only id 2 passes, so filtered grows by one.
  void applySkillFilterOnResults(const GearBuildSummaryList& r) override {
    for (const auto& s : r) {
      if (s->id % 2 == 0) filtered.push_back(s);
    }
  }
  // Keeps the needed skill pairs for inspection and reports no extra skills back.
  std::vector<std::int64_t> updateExtraSkills(const IdMap<std::int64_t>& needed) override {
    neededSeen.assign(needed.begin(), needed.end());
    return {};
  }
  std::vector<std::int64_t>& allExtraSkills() override { return extra; }
  FlowVoid& simUpdate() override { return update; }

  std::unique_ptr<FakeCoordinator> coordinator;
  GearBuildSummaryList results;
  GearBuildSummaryList filtered;
  std::vector<std::pair<std::int64_t, std::int64_t>> neededSeen;
  std::vector<std::int64_t> extra;
  FlowVoid update;
};

// Tries each StandIn type in turn. It gives "?" for any other object and for a null pointer, since
// dynamic_cast of null yields null.
template <class T>
std::string classOf(const std::shared_ptr<T>& object) {
  if (auto* e = dynamic_cast<StandInEntry*>(object.get())) return e->className;
  if (auto* l = dynamic_cast<StandInList*>(object.get())) return l->className;
  if (auto* d = dynamic_cast<StandInDetail*>(object.get())) return d->className;
  return "?";
}

class GameDataCache : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cleared first so each test sees only its own start-up's events.
    events.clear();
    simulator = std::make_shared<FakeSimulator>();
    CacheStartup startup;
    startup.initSettings = [] { events.push_back("settings"); };
    startup.initRating = [] { events.push_back("rating"); };
    // Each call makes fresh user data with skill 12 at level 3 and whatever nextTalismans holds at
    // that moment. A test can therefore change nextTalismans between two starts.
    startup.newUserData = [this] {
      events.push_back("user data");
      auto ud = std::make_shared<UserData>();
      ud->curSimCondition.skill.push_back(std::make_shared<SkillCondition>(12, 3));
      ud->talismans = nextTalismans;
      return ud;
    };
    // Every listed class name gets a constructor that captures the name. The no-constructor test
    // erases some of these to see how the cache copes.
    for (const char* cls : kEntryClasses) {
      startup.classes.entries[cls] = [cls] { return std::make_shared<StandInEntry>(cls); };
    }
    for (const char* cls : kListClasses) {
      startup.classes.listDelegates[cls] = [cls] { return std::make_shared<StandInList>(cls); };
    }
    for (const char* cls : kDetailClasses) {
      startup.classes.detailDelegates[cls] = [cls] { return std::make_shared<StandInDetail>(cls); };
    }
    // The resets run in list order, after all delegate inits and before the search caches load.
    startup.searchCacheResets = {[] { events.push_back("reset keyword strings"); },
                                 [] { events.push_back("reset wiki names"); }};
    startup.loadSearchCaches = [] { events.push_back("search caches"); };
    startup.simulator = simulator;
    startup.neededSkills = [](const UserData& ud) { return ud.curSimCondition.getNeedSp(); };
    startup.talismans = [](const UserData& ud) { return ud.talismans; };
    startup.talismanSkillIds = [](const UserTalisman& t) {
      std::vector<std::int64_t> ids;
      for (const auto& s : t.skills) ids.push_back(s.skillId);
      return ids;
    };
    Cache::setStartup(std::move(startup));
  }
  void TearDown() override {
    // Static state: without these resets, a later test would inherit this test's startup, talisman
    // index and user data.
    Cache::setStartup({});
    Cache::skillUserTalismanMap.clear();
    Cache::ud = nullptr;
  }

  GameTables data;
  std::shared_ptr<FakeSimulator> simulator;
  std::vector<std::shared_ptr<UserTalisman>> nextTalismans;
};

TEST_F(GameDataCache, RegistriesHoldOneInstancePerKey) {
  Cache::init();
  // The expected sizes are 19 handlers, 15 list, 17 detail and 14 choose delegates. 19 + 15 + 14 +
  // 17 = 65 distinct pointers below means no object is shared between keys or registries.
  EXPECT_EQ(Cache::handlers.size(), 19u);
  EXPECT_EQ(Cache::listDelegates.size(), 15u);
  EXPECT_EQ(Cache::detailDelegates.size(), 17u);
  EXPECT_EQ(Cache::chooseDelegates.size(), 14u);

  EXPECT_EQ(classOf(Cache::getEntryHandler("customamulet")), "DataEntryCustomAmulet");
  EXPECT_EQ(classOf(Cache::getEntryHandler("hornskills")), "DataEntryHornSkills");
  EXPECT_EQ(classOf(Cache::getListDelegate("activities")), "NpcMissionListDelegate");
  EXPECT_EQ(classOf(Cache::getDetailDelegate("activities")), "NpcMissionDetailDelegate");
  EXPECT_EQ(classOf(Cache::getChooseDelegate("my", "accessorydata")), "MyDecorChooseDelegate");
  // Shows the map key order. Choose keys take the form "<context>/<table>", as the warning in the
  // next test also shows.
  EXPECT_EQ(Cache::listDelegates.begin()->first, "skillcommondata");
  EXPECT_EQ(Cache::chooseDelegates.begin()->first, "build/armordata");

  // Every registered object is its own instance.
  std::set<const void*> objects;
  for (const auto& [key, handler] : Cache::handlers) objects.insert(handler.entry.get());
  for (const auto& [key, d] : Cache::listDelegates) objects.insert(d.get());
  for (const auto& [key, d] : Cache::chooseDelegates) objects.insert(d.get());
  for (const auto& [key, d] : Cache::detailDelegates) objects.insert(d.get());
  EXPECT_EQ(objects.size(), 19u + 15u + 14u + 17u);

  const auto skills = Cache::getChooseDelegate("simulator", "skills");
  const auto skillCommon = Cache::getChooseDelegate("simulator", "skillcommondata");
  EXPECT_EQ(classOf(skills), "SimulatorSkillChooseDelegate");
  EXPECT_EQ(classOf(skillCommon), "SimulatorSkillChooseDelegate");
  // Both keys use the same class but get separate instances.
  EXPECT_NE(skills, skillCommon);

  // Tables without a list delegate get a new, uninitialised general one on every call.
  const auto maps1 = Cache::getListDelegate("maps");
  const auto maps2 = Cache::getListDelegate("maps");
  EXPECT_EQ(classOf(maps1), "GeneralWikiListDelegate");
  EXPECT_NE(maps1, maps2);
  EXPECT_EQ(std::static_pointer_cast<StandInList>(maps1)->initCount, 0);
  EXPECT_EQ(Cache::getListDelegate("monsters"), Cache::getListDelegate("monsters"));
  EXPECT_EQ(std::static_pointer_cast<StandInList>(Cache::getListDelegate("monsters"))->initCount, 1);
  // A table without a detail delegate yields null instead of throwing.
  EXPECT_EQ(Cache::getDetailDelegate("customamulet"), nullptr);
  EXPECT_EQ(classOf(Cache::getDetailDelegate("maps")), "MapDetailDelegate");

  // Unregistered keys fail; the shell checks first.
  EXPECT_THROW(Cache::getEntryHandler("colors"), RangeError);
  EXPECT_THROW(Cache::getChooseDelegate("simulator", "armordata"), RangeError);
  EXPECT_FALSE(Cache::hasEntryHandler("colors"));
  EXPECT_TRUE(Cache::hasEntryHandler("map_markers"));
  EXPECT_FALSE(Cache::hasChooseDelegate("simulator", "armordata"));
  EXPECT_TRUE(Cache::hasChooseDelegate("artianweapon-sim", "weapons"));
}

TEST_F(GameDataCache, AClassWithoutAConstructorStaysUnregisteredWithOneWarning) {
  CacheStartup startup = Cache::startup();
  // Choose delegates are built from the list-delegate constructor table. Removing
  // SimulatorSkillChooseDelegate drops both keys that use it (simulator/skills and
  // simulator/skillcommondata), so 14 becomes 12.
  startup.classes.listDelegates.erase("SimulatorSkillChooseDelegate");
  startup.classes.entries.erase("DataEntryMaps");
  Cache::setStartup(std::move(startup));
  LogLines log;
  Cache::init();
  EXPECT_EQ(Cache::chooseDelegates.size(), 12u);
  EXPECT_FALSE(Cache::hasChooseDelegate("simulator", "skills"));
  EXPECT_FALSE(Cache::hasEntryHandler("maps"));
  // One line names them all.
  std::vector<std::string> warnings;
  // Keeps only lines with the warning prefix. Exactly one is expected, naming every missing key
  // with its class in parentheses.
  std::copy_if(log.records.begin(), log.records.end(), std::back_inserter(warnings),
               [](const std::string& r) { return r.starts_with("WARNING no constructor"); });
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_NE(warnings[0].find("maps (DataEntryMaps)"), std::string::npos);
  EXPECT_NE(warnings[0].find("simulator/skills (SimulatorSkillChooseDelegate)"), std::string::npos);
}

TEST_F(GameDataCache, StepsRunInOrderAndASecondStartReplacesEverything) {
  ConsoleLines console;
  Cache::init();
  std::vector<std::string> expected = {"settings", "rating", "user data"};
  // The expected order comes from the registries themselves. It runs settings, rating, user data,
  // then one init per list delegate in key order, then per choose delegate, then the resets and
  // the search-cache load.
  for (const auto& [key, d] : Cache::listDelegates) expected.push_back("init " + classOf(d));
  for (const auto& [key, d] : Cache::chooseDelegates) expected.push_back("init " + classOf(d));
  expected.insert(expected.end(), {"reset keyword strings", "reset wiki names", "search caches"});
  EXPECT_EQ(events, expected);
  // Relations, then the hunter-rank index, before the search caches.
  ASSERT_GE(console.lines.size(), 2u);
  // The first line is the relations-loaded message. With no table data, the hunter-rank index then
  // prints as "{}".
  EXPECT_EQ(console.lines[0], "所有数据关系加载完毕.");
  EXPECT_EQ(console.lines[1], "{}");
  // A set onResults shows the cache hooked its callbacks onto the coordinator by the end of the
  // start.
  EXPECT_TRUE(simulator->coordinator && simulator->coordinator->onResults);

  const auto firstUd = Cache::ud;
  const auto firstMonsters = Cache::getListDelegate("monsters");
  const auto firstDetail = Cache::getDetailDelegate("monsters");
  const auto firstChoose = Cache::getChooseDelegate("build", "weapons");
  SearchCoordinator* coordinator = &simulator->coresim();
  // A second start builds new user data and new delegates. An initCount of 1 on the new "monsters"
  // delegate shows it was initialised once.
  Cache::init();
  EXPECT_NE(Cache::ud, firstUd);
  EXPECT_EQ(Cache::ud->curSimCondition.skill.size(), 1u);
  EXPECT_NE(Cache::getListDelegate("monsters"), firstMonsters);
  EXPECT_NE(Cache::getDetailDelegate("monsters"), firstDetail);
  EXPECT_NE(Cache::getChooseDelegate("build", "weapons"), firstChoose);
  EXPECT_EQ(std::static_pointer_cast<StandInList>(Cache::getListDelegate("monsters"))->initCount, 1);
  // The coordinator lives for the process.
  EXPECT_EQ(&simulator->coresim(), coordinator);
}

TEST_F(GameDataCache, ResultCallbacksCollectFilterAndNotify) {
  Cache::init();
  ManualFlowQueue queue;
  int updates = 0;
  auto sub = simulator->update.controller().listen([&] { ++updates; });
  ConsoleLines console;
  LogLines log;

  SearchCoordinator& co = simulator->coresim();
  simulator->results.push_back(std::make_shared<GearBuildSummary>());
  GearBuildSummaryList batch;
  for (int id : {1, 2, 3}) {
    batch.push_back(std::make_shared<GearBuildSummary>());
    batch.back()->id = id;
  }
  // Worked numbers: results held 1 summary, and the batch of 3 is appended to give 4. The filter
  // passes only id 2, one update is sent, and the console prints the worker count and the batch
  // size.
  co.onResults(co, batch);
  // Checks follow drain so any work the callbacks queued has run.
  queue.drain();
  EXPECT_EQ(simulator->results.size(), 4u);
  EXPECT_EQ(simulator->filtered.size(), 1u);
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(console.lines, (std::vector<std::string>{"workers: 5", "received results: 3"}));
  // The wanted levels of the user's saved conditions: skill 12 at 3, then the eight free-slot cells.
  ASSERT_FALSE(simulator->neededSeen.empty());
  // The first pair comes from the skill condition SetUp puts into every new user data.
  EXPECT_EQ(simulator->neededSeen.front(), (std::pair<std::int64_t, std::int64_t>{12, 3}));

  console.lines.clear();
  simulator->extra = {999};
  // The callback replaces extra (999 is gone) with the ids sorted: 1203, 401, 905 becomes 401,
  // 905, 1203. The console line keeps the order received.
  co.onExtraSkills(co, {1203, 401, 905});
  queue.drain();
  EXPECT_EQ(simulator->extra, (std::vector<std::int64_t>{401, 905, 1203}));
  EXPECT_EQ(console.lines, std::vector<std::string>{"coresim callback extra: [1203, 401, 905]"});
  EXPECT_EQ(updates, 2);

  // Every call rebuilds; the log has a line per new state, not per call (a working extra-skill
  // search calls at every progress report).
  co.onStateChanged(co, BuildSimulatorState::Working);
  co.onStateChanged(co, BuildSimulatorState::Working);
  co.onStateChanged(co, BuildSimulatorState::Ended);
  queue.drain();
  EXPECT_EQ(updates, 5);
  EXPECT_EQ(log.records, (std::vector<std::string>{
                             "FINEST coresim callback state: BuildSimulatorState.Working extraphase: -1",
                             "FINEST coresim callback state: BuildSimulatorState.Ended extraphase: -1"}));
}

TEST_F(GameDataCache, TalismansAreIndexedBySkillAndTheIndexSurvivesAStart) {
  auto talisman = [](std::int64_t a, std::int64_t b, std::int64_t c) {
    auto t = std::make_shared<UserTalisman>();
    t->skills = {{a, 1}, {b, 1}, {c, 1}};
    return t;
  };
  // Skill 12 appears twice on this talisman, so it is listed twice under key 12. Skill id 0 is
  // never indexed, leaving keys 12 and 5.
  auto twice = talisman(12, 0, 12);
  auto other = talisman(5, 12, 0);
  nextTalismans = {twice, other};
  Cache::init();
  Cache::rebuildUserTalismanRelations();
  ASSERT_EQ(Cache::skillUserTalismanMap.size(), 2u);
  EXPECT_EQ(Cache::skillUserTalismanMap.at(12),
            (std::vector<std::shared_ptr<UserTalisman>>{twice, twice, other}));
  EXPECT_EQ(Cache::skillUserTalismanMap.at(5), std::vector<std::shared_ptr<UserTalisman>>{other});
  EXPECT_EQ(Cache::skillUserTalismanMap.count(0), 0u);

  // A new start replaces the user data but not the index, which keeps its talismans alive.
  nextTalismans.clear();
  // After reset, only the index holds this talisman. init leaves the index alone, so it stays
  // alive until a rebuild with no talismans empties the map and frees it.
  std::weak_ptr<UserTalisman> watch = twice;
  twice.reset();
  Cache::init();
  EXPECT_EQ(Cache::skillUserTalismanMap.size(), 2u);
  EXPECT_FALSE(watch.expired());
  Cache::rebuildUserTalismanRelations();
  EXPECT_TRUE(Cache::skillUserTalismanMap.empty());
  EXPECT_TRUE(watch.expired());
}

TEST_F(GameDataCache, BelowVersionLooksAtEachPartOnItsOwn) {
  // As the rows show, a version counts as below when no part is greater than the matching part of
  // 1.1.0. Equal counts as below, so "0.2.0" is not below because 2 > 1. Missing or non-numeric
  // parts do not count as greater.
  const std::pair<std::string_view, bool> cases[] = {
      {"1.1.0", true},  {"0.0.0", true},  {"1.0", true},    {"1.x.0", true},  {"1.2.0", false},
      {"2.0.0", false}, {"1.1.1", false}, {"1.0.5", false}, {"0.2.0", false},
  };
  for (const auto& [version, below] : cases) EXPECT_EQ(Cache::checkBelowVersion(version), below) << version;
  // The built client version is above 1.1.0.
  EXPECT_FALSE(Cache::checkBelowVersion());
}

TEST_F(GameDataCache, ATreeErrorIsPrintedAndTheStartGoesOn) {
  // The row's col of 12 is outside the range named in the error. The start prints the error and
  // still reaches the point where the coordinator's state callback is set.
  data.add("longswordtree",
           {{"id", "INT"},
            {"udid", "INT"},
            {"hasei_from_id", "INT"},
            {"hasei_to_ids", "[]INT"},
            {"series_id", "INT"},
            {"row", "INT"},
            {"col", "INT"}},
           {{I(1), I(50331648), I(0), L({}), I(1), I(0), I(12)}});
  ConsoleLines console;
  Cache::init();
  ASSERT_FALSE(console.lines.empty());
  EXPECT_NE(console.lines.back().find("outside 0-9"), std::string::npos);
  EXPECT_TRUE(simulator->coordinator && simulator->coordinator->onStateChanged);
}

TEST_F(GameDataCache, AnIndexErrorStopsTheStart) {
  // _Rank given as a string makes indexing throw TypeError. Events end at the last reset, so the
  // search caches never load and the coordinator is never created.
  data.add("hunterrank", {{"id", "INT"}, {"_CapFlag", "INT"}, {"_Rank", "STR"}}, {{I(1), I(1), S("5")}});
  EXPECT_THROW(Cache::init(), TypeError);
  EXPECT_EQ(events.back(), "reset wiki names");
  EXPECT_FALSE(simulator->coordinator);
}

TEST_F(GameDataCache, StartsOnTheGeneratedSet) {
  loadSmallSet();
  // A skip inside a helper only leaves the helper, so the test checks IsSkipped itself before
  // going on.
  if (IsSkipped()) return;
  ConsoleLines console;
  LogLines log;
  Cache::init();
  ASSERT_GE(console.lines.size(), 2u);
  EXPECT_EQ(console.lines[0], "所有数据关系加载完毕.");
  EXPECT_TRUE(console.lines[1].starts_with("{") && console.lines[1].size() > 2) << console.lines[1];
  // Nothing else: the weapon trees loaded without an error.
  EXPECT_EQ(console.lines.size(), 2u);
  EXPECT_EQ(Cache::handlers.size(), 19u);
  EXPECT_EQ(Cache::listDelegates.size(), 15u);
  EXPECT_EQ(Cache::detailDelegates.size(), 17u);
  EXPECT_EQ(Cache::chooseDelegates.size(), 14u);
  EXPECT_TRUE(std::none_of(log.records.begin(), log.records.end(),
                           [](const std::string& r) { return r.starts_with("SEVERE"); }));
  EXPECT_FALSE(cache::cacheHRData.empty());
  EXPECT_FALSE(cache::cacheQuestRewardTableRelatedQuestsIds.empty());
  // There are 14 grids, one per weapon type. Each grid's row count must equal its list of group
  // ids.
  ASSERT_EQ(WeaponTreeCache::weaponTreeGrids.size(), 14u);
  for (WeaponType type : kWeaponTypes) {
    const auto t = static_cast<std::size_t>(weaponTypeIndex(type));
    EXPECT_FALSE(WeaponTreeCache::weaponTreeGrids[t].empty()) << toString(type);
    EXPECT_EQ(WeaponTreeCache::weaponTreeGrids[t].size(), WeaponTreeCache::weaponTreeGroupIds[t].size());
  }
  // Each coordinate pair is row then column. It must point to a grid cell holding the same weapon
  // id, and .at fails the test if it lies outside the grid.
  for (const auto& [id, at] : WeaponTreeCache::weaponCoordinates) {
    const auto t = static_cast<std::size_t>(weaponTypeIndexOfId(id));
    EXPECT_EQ(WeaponTreeCache::weaponTreeGrids.at(t)
                  .at(static_cast<std::size_t>(at[0]))
                  .at(static_cast<std::size_t>(at[1]))
                  .weaponId,
              id);
    // Every tree weapon is a row of its type's table.
    EXPECT_NE(Cache::getTableRowByIDSafely("weapons", id), nullptr);
  }
  // Clears what loadCache returns, so the generated set's data does not carry into later tests.
  ConfigManager::loadCache().clear();
}

}  // namespace
