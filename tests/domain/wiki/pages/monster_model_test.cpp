// The monster page's model over small in-memory tables: basic rows, link parameters, ailment
// figures, parts and hitzones, inflicted statuses and the materials walk.
#include <gtest/gtest.h>

#include "base/sdk/data/i18n_manager.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/game_tables.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/pages/monster/monster_model.h"

namespace {

// Fixture for tests that need localized names: it seeds a small localization map and holds a
// GameTables to which each test adds only the tables it uses.
class MonsterModelTest : public ::testing::Test {
 protected:
  MonsterModelTest() {
    // Three part-type names plus one per-part key that partCells resolves later. The map is
    // static, so it is filled before each test and cleared after it; otherwise names would leak
    // between tests.
    I18nManager::cachedi18n = {{"EnemyPartsTypeName_1", "Head"},
                               {"EnemyPartsTypeName_2", "Tail"},
                               {"EnemyPartsTypeName_3", "Wing"},
                               {"loc_qyrn_mon_part_12", "Left claw"}};
    // The caches are reset after the map is filled, so lookups made during the test start from
    // this map.
    Local::resetCaches();
  }
  ~MonsterModelTest() override {
    // Clearing and then resetting again leaves no names behind for the plain TEST cases, which run
    // without this fixture.
    I18nManager::cachedi18n.clear();
    Local::resetCaches();
  }
  // The returned pointer is dereferenced without a check, so a test may only ask for ids it has
  // added to that table.
  const DataTDRow& row(std::string_view table, std::int64_t id) {
    return *Cache::getTableRowByIDSafely(table, id);
  }
  GameTables data;
};

// Keeps only the label keys, so a test can compare the order of rows without building their
// values.
std::vector<std::string_view> labelKeys(const std::vector<MonsterModel::BasicRow>& rows) {
  std::vector<std::string_view> keys;
  for (const auto& row : rows) keys.push_back(row.labelKey);
  return keys;
}

// basicRows takes a size class and a language code. Class 0 gives five rows, classes 1 and 3 give
// the same three, and class 2 swaps in memo and first-capture rows. With "jp", the alias is
// inserted second.
TEST(MonsterModel, BasicRowsFollowTheSizeClassAndTheAliasOnlyInJapanese) {
  using Keys = std::vector<std::string_view>;
  EXPECT_EQ(labelKeys(MonsterModel::basicRows(0, "chs")),
            (Keys{"loc_qyrn_monster_name", "loc_qyrn_monster_species", "loc_qyrn_exp",
                  "loc_qyrn_main_features", "loc_qyrn_hunt_tips"}));
  const Keys smallOrFish{"loc_qyrn_monster_name", "loc_qyrn_monster_species", "loc_qyrn_main_features"};
  EXPECT_EQ(labelKeys(MonsterModel::basicRows(1, "en")), smallOrFish);
  EXPECT_EQ(labelKeys(MonsterModel::basicRows(3, "en")), smallOrFish);
  EXPECT_EQ(labelKeys(MonsterModel::basicRows(2, "en")),
            (Keys{"loc_qyrn_monster_name", "loc_qyrn_monster_species", "loc_qyrn_memo",
                  "loc_qyrn_hunt_first_capture"}));
  EXPECT_EQ(labelKeys(MonsterModel::basicRows(1, "jp")),
            (Keys{"loc_qyrn_monster_name", "loc_qyrn_monster_alias", "loc_qyrn_monster_species",
                  "loc_qyrn_main_features"}));

  // The same id passes with 5000 but fails with 0. kRedirectedId fails even with 5000.
  EXPECT_TRUE(MonsterModel::showsParameters(83902080, 5000));
  EXPECT_FALSE(MonsterModel::showsParameters(83902080, 0));
  EXPECT_FALSE(MonsterModel::showsParameters(MonsterModel::kRedirectedId, 5000));
}

TEST(MonsterModel, LinkParametersSetTheRankOnlyWithAReward) {
  using Opt = std::optional<std::string>;
  // With no reward id, nothing is stored, even when rank text is present.
  const auto noReward = MonsterModel::linkParams(std::nullopt, Opt("1"));
  EXPECT_FALSE(noReward.rewardId.has_value());
  EXPECT_FALSE(noReward.rankToStore.has_value());
  // A reward with no rank text stores rank 0 rather than leaving the rank empty.
  const auto withoutHr = MonsterModel::linkParams(Opt("77"), std::nullopt);
  EXPECT_EQ(withoutHr.rewardId, 77);
  EXPECT_EQ(withoutHr.rankToStore, 0);
  const auto high = MonsterModel::linkParams(Opt("77"), Opt("1"));
  EXPECT_EQ(high.rankToStore, 1);
  // Junk reads as 0; a rank out of range is stored as given.
  const auto junk = MonsterModel::linkParams(Opt("abc"), Opt("7"));
  EXPECT_EQ(junk.rewardId, 0);
  EXPECT_EQ(junk.rankToStore, 7);
}

// The ailment index picks a preset column of the monster's conditions row. Index 0 reads
// PoisonPriset (row 10), 2 reads ParalyzePriset (row 12) and 5 reads StaminaPreset (row 11).
// BlastPreset points at 99, which has no row.
TEST_F(MonsterModelTest, AilmentFieldsFormatTheirPresetAndFillBarsByLevel) {
  data.add("monsters", {{"id", "INT"}}, {{I(1)}, {I(2)}});
  data.add("monsters_badconditions",
           {{"id", "INT"},
            {"mon_id", "INT"},
            {"PoisonPriset", "INT"},
            {"StaminaPreset", "INT"},
            {"ParalyzePriset", "INT"},
            {"BlastPreset", "INT"}},
           {{I(1), I(1), I(10), I(11), I(12), I(99)}});
  data.add(
      "monsters_badcondition_pr",
      {{"id", "INT"},
       {"level", "INT"},
       {"_DefaultLimit", "DOUBLE"},
       {"_AddLimit", "DOUBLE"},
       {"_AccumulationMax", "DOUBLE"},
       {"_AccumulationDecreaseValue", "DOUBLE"},
       {"_AccumulationDecreaseValueSec", "DOUBLE"},
       {"_ActiveSec", "DOUBLE"},
       {"_Damage", "DOUBLE"},
       {"_DamageEx", "DOUBLE"},
       {"_IntervalSec", "DOUBLE"},
       {"_SutaminaDecreaseValue", "DOUBLE"},
       {"_ResistTable_EffectTime", "[]DOUBLE"}},
      {{I(10), I(0), D(180), D(100), D(900), D(5), D(10), D(20), D(10), D(15), D(0), D(0), DL({})},
       {I(11), I(3), D(150), D(150), D(1000), D(5), D(10), D(0), D(0), D(0), D(1), D(150), DL({})},
       {I(12), I(5), D(100), D(100), D(500), D(5), D(10), D(0), D(0), D(0), D(1), D(0), DL({10, 8, 6})}});
  // Every test here calls this after its tables are added and before it looks up related rows.
  Cache::preloadRelations();
  const DataTDRow& monster = row("monsters", 1);

  // Poison at level 0: one part everywhere except the decay row's fixed two; interval 0 shows "-".
  const DataTDRow* poison = MonsterModel::preset(monster, 0);
  ASSERT_NE(poison, nullptr);
  // Row 10 has level 0, so stars returns 0; stars returns -1 only when there is no preset.
  EXPECT_EQ(MonsterModel::stars(poison), 0);
  const auto poisonRows = MonsterModel::fieldRows(poison, 0);
  ASSERT_EQ(poisonRows.size(), 6u);
  // The first three texts are the row's limits, 180, 100 and 900. The fourth joins the decrease
  // value 5 with its 10-second period.
  const std::vector<std::string> texts = {"180", "100", "900", " 5/10.0s", "-", "-"};
  const std::vector<int> parts = {1, 1, 1, 2, 1, 1};
  // Colours are packed RGB integers compared exactly. The two damage rows share one colour.
  const std::vector<std::uint32_t> colours = {0xE45C69, 0xF8D161, 0xBDD094, 0x749DCD, 0xA17494, 0xA17494};
  for (std::size_t i = 0; i < poisonRows.size(); ++i) {
    EXPECT_EQ(poisonRows[i].text, texts[i]) << i;
    EXPECT_EQ(poisonRows[i].barParts, parts[i]) << i;
    EXPECT_EQ(poisonRows[i].colour, colours[i]) << i;
  }

  // Exhaust at level 3: three stars, full bars, stamina damage with one decimal.
  const auto exhaust = MonsterModel::fieldRows(MonsterModel::preset(monster, 5), 5);
  // Row 11 has level 3 and gives three stars.
  EXPECT_EQ(MonsterModel::stars(MonsterModel::preset(monster, 5)), 3);
  ASSERT_EQ(exhaust.size(), 5u);
  // The fifth row is _SutaminaDecreaseValue 150, shown with one decimal as "150.0".
  EXPECT_EQ(exhaust[4].text, "150.0");
  // At this level the first bar fills four parts, while the decay row stays at two, as it did for
  // poison.
  EXPECT_EQ(exhaust[0].barParts, 4);
  EXPECT_EQ(exhaust[3].barParts, 2);

  // Paralysis at level 5: three stars and four parts; every duration joined.
  const DataTDRow* paralysis = MonsterModel::preset(monster, 2);
  // Level 5 also gives three stars, the same as level 3.
  EXPECT_EQ(MonsterModel::stars(paralysis), 3);
  const auto paralysisRows = MonsterModel::fieldRows(paralysis, 2);
  // _ResistTable_EffectTime 10, 8, 6 becomes seconds with one decimal, joined by arrows.
  EXPECT_EQ(paralysisRows.back().text, "10.0s→8.0s→6.0s");
  EXPECT_EQ(paralysisRows.front().barParts, 4);

  // A preset id of no row, a missing column and a monster without conditions: a cross, no texts
  // and empty bars.
  for (const auto& [monsterId, ailment] : std::vector<std::pair<std::int64_t, int>>{{1, 4}, {1, 1}, {2, 0}}) {
    const DataTDRow* none = MonsterModel::preset(row("monsters", monsterId), ailment);
    EXPECT_EQ(none, nullptr);
    EXPECT_EQ(MonsterModel::stars(none), -1);
    // fieldRows still returns rows for a null preset, so the page keeps its layout with blank
    // texts and empty bars.
    for (const auto& field : MonsterModel::fieldRows(none, ailment)) {
      EXPECT_TRUE(field.text.empty());
      EXPECT_EQ(field.barParts, 0);
    }
  }
}

// The total is _ActiveSec × _Damage / _IntervalSec: 20 × 10 / 2.5 = 80 and 20 × 15 / 2.5 = 120,
// printed with the formula in brackets.
TEST_F(MonsterModelTest, TotalDamageMultipliesActiveTimeByDamageOverTheInterval) {
  data.add("monsters_badcondition_pr",
           {{"id", "INT"},
            {"level", "INT"},
            {"_ActiveSec", "DOUBLE"},
            {"_Damage", "DOUBLE"},
            {"_DamageEx", "DOUBLE"},
            {"_IntervalSec", "DOUBLE"}},
           {{I(1), I(2), D(20), D(10), D(15), D(2.5)}});
  // The row is passed directly, without preset. With index 0, the damage rows sit at positions 4
  // and 5, as in the poison layout above.
  const auto rows = MonsterModel::fieldRows(&row("monsters_badcondition_pr", 1), 0);
  EXPECT_EQ(rows[4].text, "80.0 (20.0s × 10/2.5s)");
  EXPECT_EQ(rows[5].text, "120.0 (20.0s × 15/2.5s)");
  EXPECT_EQ(rows[4].barParts, 3);
}

TEST_F(MonsterModelTest, PartCellsNameHpBreaksAndBreakHp) {
  data.add("monster_parts",
           {{"id", "INT"},
            {"parts_type", "INT"},
            {"is_enable_parts_vital", "INT"},
            {"vitals", "[]DOUBLE"},
            {"rodextract", "INT"},
            {"part_break_type", "[]INT"},
            {"part_break_num", "[]INT"},
            {"part_execute_num", "[]INT"},
            {"part_break_mp_vital", "[]DOUBLE"},
            {"part_break_mp_action", "[]INT"},
            {"scar_vital", "[]DOUBLE"}},
           {{I(10), I(1), I(0), DL({300}), I(1), L({2, 2}), L({9999, 1}), L({1}), DL({}), L({}), DL({})},
            {I(11), I(1), I(1), DL({300, 450}), I(2), L({2, 3}), L({1}), L({1, 2}), DL({120, 250}), L({0, 1}),
             DL({50, 80, 100, 2})},
            {I(12), I(1), I(1), DL({200}), I(0), L({}), L({}), L({1, 3, 1}), DL({}), L({}),
             DL({50, 80, 100, 0})}});
  // Hidden hp, a name from equal break kinds, an unlimited count, bare hp from "vitals".
  const auto hidden = MonsterModel::partCells(row("monster_parts", 10));
  EXPECT_EQ(hidden.name, "Tail");
  EXPECT_EQ(hidden.hp, std::vector<std::string>{"-"});
  EXPECT_EQ(hidden.breaks, (std::vector<std::string>{"Tail ∞次", "Tail 1次"}));
  EXPECT_EQ(hidden.breakHp, std::vector<std::string>{"300"});

  // Mixed kinds name the part by its own kind; kind 0 is bare, two of kind 1 read "x2 切断"; a
  // count list shorter than the kinds gives an empty count.
  const auto mixed = MonsterModel::partCells(row("monster_parts", 11));
  // Kinds 2 and 3 differ, so the name falls back to parts_type 1, Head. part_break_num has one
  // entry for two kinds, so the second line is "Wing 次" with no number.
  EXPECT_EQ(mixed.name, "Head");
  EXPECT_EQ(mixed.hp, (std::vector<std::string>{"300", "450"}));
  EXPECT_EQ(mixed.breaks, (std::vector<std::string>{"Tail 1次", "Wing 次"}));
  // part_break_mp_action 0 leaves 120 bare, while 1 adds the suffix to 250.
  EXPECT_EQ(mixed.breakHp, (std::vector<std::string>{"120", "250x2 切断"}));

  // A localised part key wins; break lines past "vitals" are blank.
  const auto named = MonsterModel::partCells(row("monster_parts", 12));
  // loc_qyrn_mon_part_12 is in the seeded map, so it wins over type 1's Head. Row 12 has three
  // part_execute_num entries but one vital, which gives 200 and two blanks.
  EXPECT_EQ(named.name, "Left claw");
  EXPECT_EQ(named.breakHp, (std::vector<std::string>{"200", "", ""}));

  // Wounds: none without a fourth entry or with 0 wounds.
  EXPECT_FALSE(MonsterModel::woundRow(row("monster_parts", 10)).has_value());
  EXPECT_FALSE(MonsterModel::woundRow(row("monster_parts", 12)).has_value());
  // Row 11's scar_vital ends in 2, giving "x 2" after the name, followed by its first three
  // values. Row 10's list is empty, and row 12's fourth entry is 0.
  const auto wound = MonsterModel::woundRow(row("monster_parts", 11));
  ASSERT_TRUE(wound.has_value());
  EXPECT_EQ(*wound, (std::array<std::string, 5>{"Head", "x 2", "50", "80", "100"}));
}

TEST_F(MonsterModelTest, HitzoneBandsValuesAndStateGroups) {
  struct Case {
    int column;
    std::int64_t value;
    std::uint32_t colour;
  };
  // meatStyle maps a column and a value to a colour. Column 3 has lower bands than column 0: 30 is
  // 0xFFD700 there but 0xBBBBBB in column 0, and 24 already reaches 0xFFD700. A value of -1 falls
  // to the lowest band.
  for (const Case& c : std::vector<Case>{{0, 30, 0xBBBBBB},
                                         {3, 30, 0xFFD700},
                                         {0, 44, 0x66CCFF},
                                         {3, 24, 0x66CCFF},
                                         {3, 14, 0xBBBBBB},
                                         {1, 59, 0xFFD700},
                                         {8, 79, 0xFF9933},
                                         {0, -1, 0xBBBBBB}})
    EXPECT_EQ(MonsterModel::meatStyle(c.column, c.value).colour, c.colour) << c.column << " " << c.value;
  // At 80, all nine columns give the same colour and the weight 900.
  for (int column = 0; column < 9; ++column)
    EXPECT_EQ(MonsterModel::meatStyle(column, 80), (MonsterModel::MeatStyle{0xFF7C7C, 900}));

  data.add("monster_meats",
           {{"id", "INT"},
            {"slash", "INT"},
            {"blow", "INT"},
            {"shot", "INT"},
            {"fire", "INT"},
            {"water", "INT"},
            {"thunder", "INT"},
            {"ice", "INT"},
            {"dragon", "INT"},
            {"stun", "INT"}},
           {{I(1), I(45), I(-1), I(30), I(5), I(0), I(10), I(15), I(20), I(100)}});
  // A stored -1 becomes an empty value, while 0 stays a real 0. This separates an absent figure
  // from a zero one.
  const auto values = MonsterModel::hitzoneValues(Cache::getTableRowByIDSafely("monster_meats", 1));
  EXPECT_EQ(values[0], 45);
  EXPECT_FALSE(values[1].has_value());
  EXPECT_EQ(values[4], 0);

  data.add("monster_parts",
           {{"id", "INT"}, {"break_meat_id", "INT"}, {"scar_meat_id", "INT"}, {"weak_meat_id", "INT"}},
           {{I(1), I(0), I(0), I(0)}, {I(2), I(0), I(0), I(0)}, {I(3), I(0), I(7), I(0)}});
  std::vector<DataTDRow*> normalOnly = {Cache::getTableRowByIDSafely("monster_parts", 1),
                                        Cache::getTableRowByIDSafely("monster_parts", 2)};
  // Parts whose break, scar and weak ids are all 0 form a single normal group.
  const auto plain = MonsterModel::hitzoneGroups(normalOnly);
  ASSERT_EQ(plain.size(), 1u);
  EXPECT_EQ(plain[0].key, "loc_qyrn_normal_meat");
  EXPECT_EQ(plain[0].parts.size(), 2u);
  normalOnly.push_back(Cache::getTableRowByIDSafely("monster_parts", 3));
  // Part 3's scar_meat_id 7 adds a scar group after the normal one, holding only that part.
  const auto wounded = MonsterModel::hitzoneGroups(normalOnly);
  ASSERT_EQ(wounded.size(), 2u);
  EXPECT_EQ(wounded[1].key, "loc_qyrn_scar_meat");
  EXPECT_EQ(wounded[1].parts.size(), 1u);
}

TEST_F(MonsterModelTest, InflictedStatusesAreListedOnceWithOneSeenSet) {
  // These are raw _AttackCond values, used here only as keys. Actions 1 and 2 repeat the same
  // condition, and actions 3 and 4 share damage type 5 and level 1.
  constexpr std::int64_t poison = 1990626048;
  constexpr std::int64_t none = 1220034176;
  constexpr std::int64_t fire = -241644512;
  constexpr std::int64_t stamina = -392388800;
  data.add("monsters", {{"id", "INT"}}, {{I(1)}, {I(2)}});
  data.add("monster_actions",
           {{"id", "INT"},
            {"monster_id", "INT"},
            {"_DamageTypeFixed", "INT"},
            {"_DamageLevel", "INT"},
            {"_AttackCond", "INT"}},
           {{I(1), I(1), I(0), I(0), I(poison)},
            {I(2), I(1), I(0), I(0), I(poison)},
            {I(3), I(1), I(5), I(1), I(none)},
            // Key 51 already seen: its fire condition is not looked at.
            {I(4), I(1), I(5), I(1), I(fire)},
            // Key 31 has no row: remembered, nothing shown, the condition still counts.
            {I(5), I(1), I(3), I(1), I(stamina)},
            {I(6), I(1), I(3), I(1), I(fire)}});
  Cache::preloadRelations();
  using Entry = MonsterModel::StatusEntry;
  // Three entries are expected. A repeated condition appears once, and a key already seen skips
  // its condition. A condition with no localized name uses its number as both name and text, with
  // its own icon.
  EXPECT_EQ(MonsterModel::attackStatuses(row("monsters", 1)),
            (std::vector<Entry>{{"EnemyReportSpecialAttackTypeText_NAME_13",
                                 "EnemyReportSpecialAttackTypeText_EXP_13", "img_icon_misc_146"},
                                {"EnemyReportSpecialAttackTypeText_NAME_2",
                                 "EnemyReportSpecialAttackTypeText_EXP_2", "img_icon_misc_171"},
                                {"-392388800", "-392388800", "img_icon_misc_162"}}));
  // Monster 2 has no actions, so the list is empty.
  EXPECT_TRUE(MonsterModel::attackStatuses(row("monsters", 2)).empty());
}

// One expected materials result: the stored rank passed in, the ranks offered, the rank chosen,
// and each section's source id with its reward row ids in order.
struct MaterialsCase {
  std::string name;
  int storedRank;
  std::vector<int> ranks;
  int rank;
  // source, reward ids, per section
  std::vector<std::pair<std::int64_t, std::vector<std::int64_t>>> sections;
};

TEST_F(MonsterModelTest, MaterialsWalkRanksSourcesAndPartBreaks) {
  // source, low item, high items
  data.add("monsters", {{"id", "INT"}}, {{I(1)}, {I(2)}, {I(3)}});
  // item_id_lr is the low-rank item and item_ids_hr holds the high-rank items. Row 101 has a high
  // list of [0], and row 103 has low item 0, so each appears at one rank only.
  data.add("monster_rewards",
           {{"id", "INT"},
            {"mon_id", "INT"},
            {"source_id", "INT"},
            {"item_id_lr", "INT"},
            {"_RewardNumStory", "INT"},
            {"_probabilityStory", "INT"},
            {"item_ids_hr", "[]INT"},
            {"_RewardNumEx", "[]INT"},
            {"_probabilityEx", "[]INT"},
            {"_partsIndex", "INT"}},
           {// Monster 1: both ranks.
            {I(101), I(1), I(1), I(500), I(1), I(40), L({0}), L({}), L({}), I(0)},
            {I(102), I(1), I(10), I(501), I(2), I(10), L({600}), L({3}), L({25}), I(0)},
            {I(103), I(1), I(2), I(0), I(0), I(0), L({601}), L({1}), L({5}), I(0)},
            {I(104), I(1), I(7), I(502), I(1), I(100), L({602}), L({1}), L({100}), I(4)},
            // Monster 2: high rank only, an empty high list counts as no item.
            {I(201), I(2), I(1), I(0), I(0), I(0), L({}), L({}), L({}), I(0)},
            {I(202), I(2), I(1), I(0), I(0), I(0), L({700}), L({2}), L({30}), I(0)},
            // Monster 3: nothing at either rank.
            {I(301), I(3), I(1), I(0), I(0), I(0), L({0}), L({}), L({}), I(0)}});
  // Row 2's RewardTableIndex 4 and PartsType 1 line up with reward 104's _partsIndex 4. This is
  // where the " [Head]" suffix checked below comes from.
  data.add("monster_partbreak_rewards",
           {{"id", "INT"}, {"monster_part_id", "INT"}, {"RewardTableIndex", "INT"}, {"PartsType", "INT"}},
           {{I(1), I(1), I(3), I(2)}, {I(2), I(1), I(4), I(1)}});
  Cache::preloadRelations();

  const std::vector<MaterialsCase> cases = {
      {"low rank keeps source 10 under the carve heading", 0, {0, 1}, 0, {{1, {101, 102}}, {7, {104}}}},
      {"high rank drops the carve heading without items", 1, {0, 1}, 1, {{1, {102}}, {2, {103}}, {7, {104}}}},
      {"a rank not offered shows the first", 2, {0, 1}, 0, {{1, {101, 102}}, {7, {104}}}},
  };
  for (const MaterialsCase& c : cases) {
    SCOPED_TRACE(c.name);
    const auto mats = MonsterModel::materials(row("monsters", 1), c.storedRank);
    ASSERT_TRUE(mats.has_value());
    EXPECT_EQ(mats->ranks, c.ranks);
    EXPECT_EQ(mats->rank, c.rank);
    ASSERT_EQ(mats->sections.size(), c.sections.size());
    for (std::size_t s = 0; s < c.sections.size(); ++s) {
      EXPECT_EQ(mats->sections[s].source, c.sections[s].first);
      std::vector<std::int64_t> ids;
      for (const auto& r : mats->sections[s].rows) ids.push_back(r.rewardId);
      EXPECT_EQ(ids, c.sections[s].second);
    }
  }
  const auto low = MonsterModel::materials(row("monsters", 1), 0);
  // Reward 102's low figures: item_id_lr 501 and _RewardNumStory 2.
  EXPECT_EQ(low->sections[0].rows[1].itemId, 501);
  EXPECT_EQ(low->sections[0].rows[1].count, 2);
  EXPECT_EQ(low->sections[1].rows[0].suffix, " [Head]");
  const auto high = MonsterModel::materials(row("monsters", 1), 1);
  // At high rank, the first row is 102 with its first high item, 600, and its _probabilityEx
  // value, 25.
  EXPECT_EQ(high->sections[0].rows[0].itemId, 600);
  EXPECT_EQ(high->sections[0].rows[0].chance, 25);

  // Every low item of monster 2 is 0, so only rank 1 is offered and chosen, even though 0 was
  // stored. Monster 3 has no item at either rank and gets no materials.
  const auto highOnly = MonsterModel::materials(row("monsters", 2), 0);
  ASSERT_TRUE(highOnly.has_value());
  EXPECT_EQ(highOnly->ranks, std::vector<int>{1});
  EXPECT_EQ(highOnly->rank, 1);
  EXPECT_FALSE(MonsterModel::materials(row("monsters", 3), 0).has_value());
}

}  // namespace
