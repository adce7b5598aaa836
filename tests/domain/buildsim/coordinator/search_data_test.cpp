// The interface side of the search data: the start-up caches built from the skill and decoration
// tables, the worker cache filled from the game tables, and the record members that read tables,
// texts or settings.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "base/buildsim/records/gear_build.h"
#include "base/buildsim/records/gem_info.h"
#include "base/buildsim/records/simulator_preset.h"
#include "base/sdk/core/memory_preferences_store.h"
#include "domain/buildsim/coordinator/build_branch_caches.h"
#include "domain/buildsim/coordinator/worker_cache_loader.h"
#include "domain/buildsim/engine/worker_load.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/game_tables.h"
#include "domain/gamedata/generated_set.h"
#include "domain/gamedata/local_texts.h"
#include "domain/gamedata/persist.h"
#include "domain/gamedata/weapon_type.h"
#include "support/console_capture.h"

namespace {

using BB = BuildBranchCaches;

// These two values are only written into the decoration table's type column; the caches read
// decoration 100, given kWeaponType, as decorType 0 and decoration 105, given kArmorType, as
// decorType 1.
constexpr std::int64_t kWeaponType = -1638455296;
constexpr std::int64_t kArmorType = 1842954880;

// One row of the decoration table: `skills` and `levels` are parallel lists in which a 0 skill id
// marks an empty entry, and a row that names no type takes the armour value.
struct DecorDef {
  std::int64_t id;
  std::vector<std::int64_t> skills;
  std::vector<std::int64_t> levels;
  std::int64_t size;
  std::int64_t type = kArmorType;
};

// Skills 11 (no decoration), 12 (weapon skill, one level-2 decoration), 123 (three decorations,
// one of them two-skill), 124, 130 and 131 (one 1+1 decoration), 5 (a decoration without levels).
// Skill 99 exists only on a decoration.
const std::vector<DecorDef> kDecors = {
    {100, {12, 0}, {2, 0}, 1, kWeaponType},
    {102, {123, 0}, {1, 0}, 1},
    {107, {123, 0}, {2, 0}, 2},
    {105, {124, 123}, {1, 2}, 3},
    {106, {130, 131}, {1, 1}, 2},
    {103, {99}, {1}, 1},
    {104, {5, 0}, {0, 0}, 1},
};

// Loading again makes every table anew, as a new data set does: relations link fresh rows only.
class SearchTables {
 public:
  // The texts of skills 11 and 5 are the names the cache loader prints on its line of skills that
  // have no decoration.
  SearchTables() { texts.current("skill11", "无名技能").current("skill5", "空技能"); }
  explicit SearchTables(const std::vector<DecorDef>& decors) : SearchTables() { load(decors); }

  // Each call rebuilds the skill, level and decoration tables and relinks them, so a test can load
  // once, change the decorations and load again.
  void load(const std::vector<DecorDef>& decors) {
    std::vector<std::vector<TdValue>> skills;
    std::vector<std::vector<TdValue>> levels;
    // Level row ids keep counting across all skills so that none repeats: seven skills with three
    // rows each use ids 1 to 21.
    std::int64_t levelId = 1;
    for (const auto& [id, category] : kSkills) {
      skills.push_back({I(id), I(category), S("skill" + std::to_string(id))});
      // Three level rows each, so the level cap of the plain categories is 3.
      for (int l = 1; l <= 3; ++l) levels.push_back({I(levelId++), I(id), I(l)});
    }
    // The skill rows give each skill its category, and the worker cache test reads category 1 as a
    // level cap of 5 where the others get 3.
    data.add("skillcommondata", {{"id", "INT"}, {"_skillCategory", "INT"}, {"_skillName", "STR"}}, skills);
    data.add("skilldata", {{"id", "INT"}, {"rel_skill_id", "INT"}, {"_SkillLv", "INT"}}, levels);
    std::vector<std::vector<TdValue>> rows;
    for (const DecorDef& d : decors) {
      // Every decoration has rarity 12 here; the worker decoration rows read it back as 6.
      rows.push_back({I(d.id), TdValue(TdIntList(d.skills.begin(), d.skills.end())),
                      TdValue(TdIntList(d.levels.begin(), d.levels.end())), I(d.size), I(d.type), I(12),
                      S("decor" + std::to_string(d.id))});
      // The decoration's name text resolves through this entry, so decoration 100 is named "珠100"
      // in the caches and in GemInfo.
      texts.current("decor" + std::to_string(d.id), "珠" + std::to_string(d.id));
    }
    data.add("accessorydata",
             {{"id", "INT"},
              {"skill_id", "[]INT"},
              {"_SkillLevel", "[]INT"},
              {"_SlotLevelAcc", "INT"},
              {"_AccessoryType", "INT"},
              {"_Rare", "INT"},
              {"_Name", "STR"}},
             rows);
    // The cached tables are emptied before the relations are preloaded, so after a second load
    // only the rows just added are linked.
    Cache::tables = {};
    Cache::preloadRelations();
  }

  static constexpr std::pair<std::int64_t, std::int64_t> kSkills[] = {{11, 0},  {12, 3},  {123, 0}, {124, 0},
                                                                      {130, 1}, {131, 0}, {5, 0}};
  LocalTexts texts;
  GameTables data;
};

// The ids alone, in list order, so a test can compare the order of a normal-decoration list.
std::vector<std::int64_t> gemIds(const std::vector<GemPrepareData>& gems) {
  std::vector<std::int64_t> ids;
  for (const auto& g : gems) ids.push_back(g.gemId);
  return ids;
}

TEST(SearchCaches, SkillValuesSizesAndDecorationKinds) {
  SearchTables tables(kDecors);
  ConsoleLines console;
  BB::loadCache();

  const auto& sv = *BB::cachedSkillSV;
  // No decoration: 100.0. One skill at level 2: 1/2. The 1+1 decoration: 1/2 for both. The
  // two-skill decoration at levels 1 and 2 gives 1/3, lower than the single ones of skill 123.
  EXPECT_EQ(sv.at(11), 100.0);
  EXPECT_EQ(sv.at(12), 0.5);
  EXPECT_EQ(sv.at(130), 0.5);
  EXPECT_EQ(sv.at(131), 0.5);
  EXPECT_DOUBLE_EQ(sv.at(123), 1.0 / 3.0);
  EXPECT_DOUBLE_EQ(sv.at(124), 1.0 / 3.0);
  // A decoration without levels lowers nothing; a skill the table lacks gets no value.
  EXPECT_EQ(sv.at(5), 100.0);
  EXPECT_FALSE(sv.contains(99));
  // The category column is read as given: skill 12 has category 3 and skill 130 has category 1.
  EXPECT_EQ(BB::cachedSkillType->at(12), 3);
  EXPECT_EQ(BB::cachedSkillType->at(130), 1);

  // For each skill, the slot size of a decoration that gives it at level 1. Skill 123 gets size 1
  // from decoration 102, and skill 124 gets size 3 from two-skill decoration 105.
  const auto& lv1 = *BB::cachedSkillLv1GemSize;
  EXPECT_FALSE(lv1.contains(11));
  EXPECT_FALSE(lv1.contains(12));  // only at level 2
  EXPECT_EQ(lv1.at(130), 2);
  EXPECT_EQ(lv1.at(131), 2);
  EXPECT_EQ(lv1.at(123), 1);
  EXPECT_EQ(lv1.at(124), 3);

  EXPECT_FALSE(BB::cachedUniqueDecors->contains(11));
  EXPECT_FALSE(BB::cachedNormalDecors->contains(11));
  // A skill with exactly one decoration goes to the unique map. A skill with several, like 123,
  // goes to the normal map with its decorations in table order.
  const GemPrepareData& unique = BB::cachedUniqueDecors->at(12);
  EXPECT_EQ(unique.gemId, 100);
  EXPECT_EQ(unique.gemSize, 1);
  EXPECT_EQ(unique.skillLevel1, 2);
  EXPECT_EQ(unique.skillId2, 0);
  EXPECT_EQ(unique.decorType, 0);
  EXPECT_EQ(unique.name, "珠100");
  EXPECT_EQ(BB::cachedUniqueDecors->at(124).decorType, 1);
  EXPECT_FALSE(BB::cachedUniqueDecors->contains(123));
  EXPECT_EQ(gemIds(BB::cachedNormalDecors->at(123)), (std::vector<std::int64_t>{102, 107, 105}));

  // One line for each kind, whatever the number of skills.
  EXPECT_EQ(console.lines,
            (std::vector<std::string>{"normal gem skill: 123", "无珠子技能: 无名技能, 空技能"}));
  // None of these tables hold talismans or decoration templates, so the caches built from them
  // stay empty.
  EXPECT_TRUE(BB::cachedFlexibleDecors->empty());
  EXPECT_TRUE(BB::cachedDecorCombos->empty());
  EXPECT_TRUE(BB::cacheDecorTemplates->empty());
  EXPECT_TRUE(BB::cachedRelatedSkillAmulets->empty());
  EXPECT_TRUE(BB::cachedMaxWeaponSkillLevelsFromAmulets->empty());
}

TEST(SearchCaches, RebuildMovesASkillThatLostADecorationToUnique) {
  SearchTables tables(kDecors);
  ConsoleLines console;
  BB::loadCache();
  const auto normal = BB::cachedNormalDecors;  // the cache object itself, refilled in place
  ASSERT_TRUE(normal->contains(123));

  std::vector<DecorDef> fewer;
  std::copy_if(kDecors.begin(), kDecors.end(), std::back_inserter(fewer),
               [](const DecorDef& d) { return d.id != 102 && d.id != 107; });
  // Without 102 and 107, decoration 105 is the only one left for skill 123. It gives 123 at level
  // 2, so 123 moves to the unique map and no longer has a level-1 size, while 124 keeps size 3.
  tables.load(fewer);
  BB::loadCache();
  EXPECT_FALSE(normal->contains(123));
  EXPECT_EQ(BB::cachedUniqueDecors->at(123).gemId, 105);
  EXPECT_EQ(BB::cachedSkillLv1GemSize->at(124), 3);
  EXPECT_FALSE(BB::cachedSkillLv1GemSize->contains(123));
}

TEST(SearchCaches, SlotLayoutsAndTemplateDecorations) {
  SearchTables tables(kDecors);
  ConsoleLines console;
  BB::loadCache();
  const auto& weapons = *BB::cachedWeaponSlotCombos;
  // The slot layout lists do not depend on the loaded decorations. Armour uses the same list as
  // weapons, and each of the 14 template weapon lists equals it.
  ASSERT_EQ(weapons.size(), 20u);
  EXPECT_EQ(weapons[0], 0);
  EXPECT_EQ(weapons[9], 146);
  EXPECT_EQ(weapons[19], 219);
  EXPECT_EQ(*BB::cachedArmorSlotCombos, weapons);
  ASSERT_EQ(BB::cachedTemplateWeapons->size(), 14u);
  for (const auto& list : *BB::cachedTemplateWeapons) EXPECT_EQ(list, weapons);

  // Skill 123 at level 2 with a second skill: decoration 105, not the single-skill 107 before it.
  const auto found = BB::getTemplateSourceDecor(-1232);
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->gemId, 105);
  // None of these codes finds a source decoration in these tables.
  for (std::int64_t unknown : {-1233L, -9992L, -1L}) {
    EXPECT_FALSE(BB::getTemplateSourceDecor(unknown).has_value()) << unknown;
  }
}

// --- Worker cache ---------------------------------------------------------------------------------

class WorkerCacheTables : public SearchTables {
 public:
  // The gear tables are added before load(), whose relation preload runs last, so the armour row
  // is linked to series 7. The caches are then built with their console output captured.
  WorkerCacheTables() {
    const std::string sword(weaponTypeName(0));
    const std::int64_t w1 = firstWeaponId(0);
    texts.current("w1", "长剑一").current("armor1", "头盔").current("amulet1", "护石");
    data.add(sword,
             {{"id", "INT"},
              {"_Name", "STR"},
              {"skill_id", "[]INT"},
              {"_SkillLevel", "[]INT"},
              {"_Rare", "INT"},
              {"_Defense", "INT"},
              {"weapon_type", "INT"},
              {"_SlotLevel", "[]INT"}},
             {{I(w1), S("w1"), L({12, 0, 0, 0}), L({1, 0, 0, 0}), I(3), I(0), I(0), L({3, 1, 0})},
              {I(w1 + 1), S("w2"), L({12}), L({2}), I(18), I(5), I(0), L({})}});
    data.add("armorseriesdata", {{"id", "INT"}, {"_Rare", "INT"}}, {{I(7), I(10)}});
    data.add("armordata",
             {{"id", "INT"},
              {"_Name", "STR"},
              {"_PartsType", "INT"},
              {"rel_series_id", "INT"},
              {"_Defense", "INT"},
              {"_Resistance", "[]INT"},
              {"_SlotLevel", "[]INT"},
              {"skill_id", "[]INT"},
              {"_SkillLevel", "[]INT"}},
             {{I(1), S("armor1"), I(2), I(7), I(40), L({1, -2, 3, 0, 5}), L({2, 1, 0}),
               L({123, 124, 0, 0, 0, 0, 0}), L({1, 2, 0, 0, 0, 0, 0})}});
    data.add(
        "amuletdata",
        {{"id", "INT"}, {"_Name", "STR"}, {"_Rare", "INT"}, {"skill_id", "[]INT"}, {"_SkillLevel", "[]INT"}},
        {{I(2), S("amulet1"), I(15), L({11, 0, 0}), L({1, 0, 0})}});
    // The caches are built after the tables are complete, because makeWorkerCache shares them
    // rather than building its own.
    load(kDecors);
    ConsoleLines quiet;
    BB::loadCache();
  }
};

TEST(WorkerCache, LoadCacheSharesTheStartUpCachesAndReducesTheRows) {
  WorkerCacheTables tables;
  const WorkerCache wc = makeWorkerCache();
  // The start-up caches themselves, not copies.
  EXPECT_EQ(wc.cachedSkillSV.get(), BB::cachedSkillSV.get());
  EXPECT_EQ(wc.cachedNormalDecors.get(), BB::cachedNormalDecors.get());
  EXPECT_EQ(wc.cachedDecorTemplates.get(), BB::cacheDecorTemplates.get());
  EXPECT_EQ(wc.cachedWeaponSlotCombos.get(), BB::cachedWeaponSlotCombos.get());

  // Level caps: three level rows, or 5 for category 1.
  EXPECT_EQ(wc.skillTable->at(11), (WorkerSkillRow{11, 3, 100.0}));
  // Category 1 gives skill 130 a level cap of 5 although it has only three level rows; its value
  // of 0.5 comes from the 1+1 decoration 106.
  EXPECT_EQ(wc.skillTable->at(130), (WorkerSkillRow{130, 5, 0.5}));
  // The reduced decoration row: id, rarity 6, slot size 3, and then the first skill (124 at level
  // 1) followed by the second (123 at level 2).
  EXPECT_EQ(wc.decorTable->at(105), (WorkerDecorRow{105, 6, 3, 124, 1, 123, 2}));
  // A decoration with one list entry reads an empty second skill.
  EXPECT_EQ(wc.decorTable->at(103), (WorkerDecorRow{103, 6, 1, 99, 1, 0, 0}));

  const std::int64_t w1 = firstWeaponId(0);
  const WorkerWeaponRow& rare3 = wc.weaponTable->at(w1);
  // Rarity is read back on another scale. For weapons, table rarity 3 gives 15 and rarity 18 gives
  // 0. Armour series rarity 10 gives 8, and talisman rarity 15 gives 3.
  EXPECT_EQ(rare3.rarity, 15);
  EXPECT_EQ(rare3.slots, (std::vector<std::int64_t>{3, 1, 0}));
  EXPECT_EQ(rare3.skills.size(), 4u);
  EXPECT_EQ(rare3.skills[0].skillId, 12);
  EXPECT_EQ(rare3.skills[3].skillId, 0);
  const WorkerWeaponRow& rare18 = wc.weaponTable->at(w1 + 1);
  EXPECT_EQ(rare18.rarity, 0);
  EXPECT_EQ(rare18.initdef, 5);
  EXPECT_EQ(rare18.skills.size(), 4u);  // a shorter list still gives four entries

  const WorkerArmorRow& armor = wc.armorTable->at(1);
  EXPECT_EQ(armor.part, 2);
  EXPECT_EQ(armor.rarity, 8);  // from the series
  EXPECT_EQ(armor.initdef, 40);
  EXPECT_EQ(armor.resists, (std::array<std::int64_t, 5>{1, -2, 3, 0, 5}));
  EXPECT_EQ(armor.skills.size(), 7u);
  EXPECT_EQ(armor.skills[1].level, 2);
  const WorkerAmuletRow& amulet = wc.amuletTable->at(2);
  EXPECT_EQ(amulet.rarity, 3);
  EXPECT_EQ(amulet.skills.size(), 3u);

  // One name map, filled skills, decorations, weapons, armour, talismans.
  const auto& names = *wc.cachedGearNames;
  EXPECT_EQ(names.at(11), "无名技能");
  EXPECT_EQ(names.at(105), "珠105");
  EXPECT_EQ(names.at(w1), "长剑一");
  EXPECT_EQ(names.at(2), "护石");
  // The map keeps the fill order: skill 11 is first and the talisman is last.
  EXPECT_EQ(names.begin()->first, 11);
  EXPECT_EQ((names.end() - 1)->first, 2);
}

TEST(WorkerJob, AJobFromALoadedCacheRoundTrips) {
  WorkerCacheTables tables;
  const WorkerLoad job(makeWorkerCache(),
                       WorkerUserSettings(ConditionData{}, {1, 1, 1, 1}, {{12, 3}}, {}, {}));
  // The text carries the whole worker cache. The shared caches read back equal to the start-up
  // ones, and the normal-decoration order 102, 107, 105 survives the round trip.
  const std::string text = job.toJsonText();
  const WorkerLoad back = WorkerLoad::fromJsonText(text);
  EXPECT_EQ(*back.wc.skillTable, *job.wc.skillTable);
  EXPECT_EQ(*back.wc.weaponTable, *job.wc.weaponTable);
  EXPECT_EQ(*back.wc.cachedSkillSV, *BB::cachedSkillSV);
  EXPECT_EQ(gemIds(back.wc.cachedNormalDecors->at(123)), (std::vector<std::int64_t>{102, 107, 105}));
  EXPECT_EQ(back.toJsonText(), text);

  // Written in steps, a job gives the same text, with or without extra-skill checks.
  WorkerExtraSearchCache checks;
  checks.checkIDs = {-101, 1203};
  // The step writer is checked once for a load without checks and once for a load that carries the
  // two extra-skill codes.
  for (const WorkerLoad& load : {job, WorkerLoad(job.wc, job.settings, 0, checks)}) {
    WorkerLoad::TextWriter writer(std::make_shared<const WorkerLoad>(load));
    std::size_t steps = 1;
    while (!writer.step()) ++steps;
    EXPECT_GT(steps, 2u);
    EXPECT_EQ(writer.takeText(), load.toJsonText());
  }
}

TEST(WorkerCache, GeneratedSetStartsWithTheSearchCaches) {
  loadSmallSet();
  // loadSmallSet may skip the test when no small set is available, and the rest then must not run.
  if (IsSkipped()) return;
  CacheStartup startup;
  BB::addToStartup(startup);
  Cache::setStartup(std::move(startup));
  {
    ConsoleLines console;
    Cache::init();
  }
  // Cache::init runs the registered start-up step, so the search caches exist with one skill value
  // per skill row, without a direct loadCache call.
  EXPECT_EQ(BB::cachedWeaponSlotCombos->size(), 20u);
  EXPECT_EQ(BB::cachedSkillSV->size(), Cache::getTableRows("skillcommondata").size());
  const WorkerCache wc = makeWorkerCache();
  EXPECT_EQ(wc.decorTable->size(), Cache::getTableRows("accessorydata").size());
  EXPECT_EQ(wc.armorTable->size(), Cache::getTableRows("armordata").size());
  EXPECT_FALSE(wc.weaponTable->empty());
  for (const auto& [id, row] : *wc.weaponTable) {
    EXPECT_EQ(row.skills.size(), 4u);
    EXPECT_TRUE(row.rarity >= 0 && row.rarity <= 17) << id;
  }
  // The start-up list, the user data and the config cache are global, so they are cleared here for
  // the tests that run after this one.
  Cache::setStartup({});
  Cache::ud = nullptr;
  ConfigManager::loadCache().clear();
}

// --- Record members that read tables, texts or settings -------------------------------------------

TEST(SearchRecords, GemsByKindAndGemInfoNames) {
  SearchTables tables(kDecors);
  GearBuild build;
  // 100 is a weapon decoration, 102 an armour one; a template entry counts as weapon.
  build.gems.insert_or_assign(100, 1);
  // A negative key is a template entry, and getGems(true) counts it as a weapon decoration. The
  // weapon list keeps insertion order: 100 first, then -2043.
  build.gems.insert_or_assign(-2043, 2);
  build.gems.insert_or_assign(102, 1);
  const auto weapon = build.getGems(true);
  ASSERT_EQ(weapon.size(), 2u);
  EXPECT_EQ(weapon.begin()->first, 100);
  EXPECT_EQ((weapon.begin() + 1)->first, -2043);
  const auto armor = build.getGems(false);
  ASSERT_EQ(armor.size(), 1u);
  EXPECT_EQ(armor.at(102), 1);

  // A positive first field is looked up as a decoration name. A negative one is shown as a
  // template text built from the code without its minus sign.
  EXPECT_EQ((GemInfo{102, 1, 3, 1}.toString()), "GemInfo GemId: 珠102 x3 1");
  EXPECT_EQ((GemInfo{-1232, 2, 1, 0}.toString()), "GemInfo SkillId: 1232技能装饰品模板 x1 0");
}

TEST(SearchRecords, ApplyChangesStoresThePreset) {
  auto store = std::make_shared<MemoryPreferencesStore>();
  // The preferences go to an in-memory store, so the test can read what applyChanges wrote under
  // the preset key.
  persist::sp = store;
  AppPersist::clearRegistry();
  AppPersist::init();
  SimulatorPreset preset;
  preset.max = 500;
  preset.applyChanges();
  EXPECT_EQ(store->getString("app_preset_conditions"), preset.toJsonText());
  EXPECT_EQ(SimulatorPreset::fromStoredText(AppPersist::readString("app_preset_conditions")).max, 500);
  // The registry and the store are global; they are cleared so that later tests do not write into
  // this store.
  AppPersist::clearRegistry();
  persist::sp = nullptr;
}

}  // namespace
