// The typed row accessors over small tables linked by the relations engine, one group per class.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "base/sdk/core/errors.h"
#include "base/sdk/formats/custom_td_row.h"
#include "base/sdk/formats/td_op.h"
#include "domain/gamedata/amulet_row.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/armor_series_row.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/item_row.h"
#include "domain/gamedata/map_row.h"
#include "domain/gamedata/mission_row.h"
#include "domain/gamedata/monster_row.h"
#include "domain/gamedata/otomo_row.h"
#include "domain/gamedata/quest_row.h"
#include "domain/gamedata/skill_row.h"
#include "domain/gamedata/talisman_row.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/gamedata/weapon_row.h"
#include "game_tables.h"
#include "local_texts.h"
#include "support/console_capture.h"

namespace {

// A game colour id shows as opaque grey of that value, so a test sees which id was resolved.
class FakeGameColors : public GameColorResolver {
 public:
  // Keeps the low 8 bits of the id and repeats them in red, green and blue under full alpha: id 9
  // gives 0xFF090909 and id 4 gives 0xFF040404.
  GameColor gameColorById(std::int64_t id) const override {
    const auto v = static_cast<std::uint32_t>(id) & 0xFFu;
    return {0xFF000000u | v << 16 | v << 8 | v};
  }
};

// A null cell comes back as the smallest int64, a value none of the expectations uses, so a
// missing cell fails the comparison instead of being dereferenced.
std::int64_t intOf(StoredCell cell) {
  return cell == nullptr ? std::numeric_limits<std::int64_t>::min() : std::get<std::int64_t>(*cell);
}

class RowAccessors : public ::testing::Test {
 protected:
  // Every test gets the fake resolver, and TearDown uninstalls it so no resolver outlives the
  // test.
  void SetUp() override { GameColorResolver::install(std::make_shared<FakeGameColors>()); }
  void TearDown() override { GameColorResolver::install(nullptr); }

  // Links source → target through the columns, in both directions.
  void link(const std::string& source, const std::vector<std::pair<std::string, std::string>>& columns) {
    // Each call loads a single relation against Cache::tableSource(), so both tables it names must
    // already have been added with data.add.
    TdOp::loadRelations({TDRelation(source, columns, Cache::tableSource())}, Cache::tableSource());
  }

  GameTables data;
};

// --- Skills --------------------------------------------------------------------------------------

class RowAccessorsSkills : public RowAccessors {
 protected:
  // Skill 1: category 1 with 3 levels; 2: category 2 with 7 levels; 3: category 3 with 7 levels;
  // 4: levels 2 and 4; 5: levels 1, 2, 3; 6: no levels.
  void SetUp() override {
    RowAccessors::SetUp();
    // Skills 3 to 6 share category 3, so their level caps differ only by how many level rows each
    // one gets.
    skills =
        &data.add("skillcommondata", {{"id", "INT"}, {"_skillCategory", "INT"}, {"_SkillIconType", "INT"}},
                  {{I(1), I(1), I(12)},
                   {I(2), I(2), I(3)},
                   {I(3), I(3), I(4)},
                   {I(4), I(3), I(5)},
                   {I(5), I(3), I(6)},
                   {I(6), I(3), I(7)}});
    std::vector<std::vector<TdValue>> levels;
    // id is captured by reference and keeps counting across addLevels calls, so level row ids
    // never repeat: skill 1 takes 100 to 102 and skill 2 takes 103 to 109.
    std::int64_t id = 100;
    auto addLevels = [&](std::int64_t skill, std::vector<std::int64_t> lv) {
      for (auto v : lv) levels.push_back({I(id++), I(skill), I(v)});
    };
    addLevels(1, {1, 2, 3});
    addLevels(2, {1, 2, 3, 4, 5, 6, 7});
    addLevels(3, {1, 2, 3, 4, 5, 6, 7});
    addLevels(4, {2, 4});
    addLevels(5, {1, 2, 3});
    data.add("skilldata", {{"id", "INT"}, {"rel_skill_id", "INT"}, {"_SkillLv", "INT"}}, levels);
    // Linking rel_skill_id to skillcommondata gives each skill row its level rows, which the
    // SkillRow accessors walk; skill 6 gets none.
    link("skilldata", {{"rel_skill_id", "skillcommondata"}});
  }
  // Looks a skill up by id in the table that SetUp stored in skills.
  const DataTDRow& skill(std::int64_t id) { return skills->getRowByID(id); }
  DataTD* skills = nullptr;
};

TEST_F(RowAccessorsSkills, LevelCapsByCategory) {
  struct Case {
    std::int64_t id;
    std::int64_t cap;
    std::int64_t rows;
  };
  // The cases fit this rule: categories 1 and 2 cap at 5 whatever the row count, and another
  // category caps at its number of level rows (skill 3: 7). Skill 6 has no rows and gives 0.
  // levelActivateNum is the row count in every case.
  for (const Case& c : {Case{1, 5, 3}, Case{2, 5, 7}, Case{3, 7, 7}, Case{6, 0, 0}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(SkillRow::levelCapMin(skill(c.id)), c.cap);
    EXPECT_EQ(SkillRow::levelCapMax(skill(c.id)), c.cap);
    EXPECT_EQ(SkillRow::levelActivateNum(skill(c.id)), c.rows);
  }
  // Equality with the integer: a category stored as the text "1" counts the rows.
  CustomTDRow copy = CustomTDRow::from(skills->getRowByID(1));
  // As text, "1" does not equal the integer 1, so the cap falls back to skill 1's row count of 3.
  copy.dict["_skillCategory"] = S("1");
  EXPECT_EQ(SkillRow::levelCapMin(copy), 3);
  // groupId hands back the stored cell as it is, text included.
  EXPECT_EQ(*SkillRow::groupId(copy), S("1"));
  // The last level row of skill 2 has _SkillLv 7.
  EXPECT_EQ(intOf(SkillRow::levelCapLastLevel(skill(2))), 7);
}

TEST_F(RowAccessorsSkills, LeadingLevelWalk) {
  struct Case {
    std::int64_t skill;
    std::int64_t n;
    std::int64_t index;
    std::int64_t level;
  };
  // For skill 4, with levels 2 and 4, n acts as a ceiling: index is how many levels are at most n,
  // and level is the last of them, or 0 if there are none. n = 1 gives 0 and 0, n = 3 gives 1 and
  // 2, and both n = 4 and n = 9 give 2 and 4.
  for (const Case& c :
       {Case{4, 1, 0, 0}, Case{4, 3, 1, 2}, Case{4, 4, 2, 4}, Case{4, 9, 2, 4}, Case{5, 0, 0, 0}}) {
    SCOPED_TRACE(std::to_string(c.skill) + "/" + std::to_string(c.n));
    EXPECT_EQ(SkillRow::getActivateSkillLevelIndex(skill(c.skill), c.n), c.index);
    EXPECT_EQ(SkillRow::getActivateSkillLevel(skill(c.skill), c.n), c.level);
  }
}

TEST_F(RowAccessorsSkills, Name) {
  LocalTexts texts;
  // The text for the key is set in LocalTexts, which the name lookup resolves through.
  texts.current("skill_name_1", "攻击");
  // The table is re-added with a _skillName column holding a text key, and name returns that key's
  // current text.
  DataTD& named =
      data.add("skillcommondata", {{"id", "INT"}, {"_skillName", "STR"}}, {{I(1), S("skill_name_1")}});
  EXPECT_EQ(SkillRow::name(named[0]), "攻击");
}

TEST_F(RowAccessorsSkills, ShowLevelAndIcon) {
  // The index counts level rows from 1: for skill 4, index 1 is level 2 and index 2 is level 4.
  EXPECT_EQ(SkillRow::getActivateSkillShowLevel(skill(4), 2), 4);
  EXPECT_EQ(SkillRow::getActivateSkillShowLevel(skill(4), 1), 2);
  // Level 0 reads nothing: even a row no relation reached answers it.
  DataTD& lone = data.add("lone", {{"id", "INT"}}, {{I(1)}});
  EXPECT_EQ(SkillRow::getActivateSkillShowLevel(lone[0], 0), 0);
  // Index 1 on a row that no relation reached has no level list to read, which gives TypeError
  // rather than RangeError.
  EXPECT_THROW(SkillRow::getActivateSkillShowLevel(lone[0], 1), TypeError);
  // Index 3 is past skill 4's two levels, and a negative index is out of range too.
  EXPECT_THROW(SkillRow::getActivateSkillShowLevel(skill(4), 3), RangeError);
  EXPECT_THROW(SkillRow::getActivateSkillShowLevel(skill(4), -1), RangeError);
  // Skill 6 has no level rows, so it has no last level.
  EXPECT_THROW(SkillRow::levelCapLastLevel(skill(6)), RangeError);

  // _SkillIconType 12 picks entry 12 of the misc icon sheet, and the icon carries no tint.
  const AssetImageRef icon = SkillRow::icon(skill(1));
  EXPECT_EQ(icon.name, "img_icon_misc/img_icon_misc_12");
  EXPECT_EQ(icon.tint.kind, ImageTint::Kind::none);
}

// --- Decorations and fixed talismans -------------------------------------------------------------

TEST_F(RowAccessors, Decorations) {
  DataTD& decors = data.add("accessorydata",
                            {{"id", "INT"},
                             {"_AccessoryType", "INT"},
                             {"_Rare", "INT"},
                             {"skill_id", "[]INT"},
                             {"_SkillLevel", "[]INT"},
                             {"_IconColor", "INT"},
                             {"_SlotLevelAcc", "INT"}},
                            {{I(1), I(1842954880), I(18), L({7, 8}), L({1, 2}), I(9), I(3)},
                             {I(2), I(-1638455296), I(8), L({7, 0}), L({3, 0}), I(4), I(1)},
                             {I(3), I(0), I(11), L({}), L({}), I(0), I(2)}});
  struct Case {
    std::int64_t id;
    std::int64_t kind;
    std::int64_t rarity;
  };
  // In every case here the rarity is 18 minus the stored _Rare (18 gives 0, 8 gives 10, 11 gives
  // 7); the same rule fits amulets, armour series, items and companion series below. Row 3 stores
  // kind 0 and gets -1, the same value a missing column gives.
  for (const Case& c : {Case{1, 1, 0}, Case{2, 0, 10}, Case{3, -1, 7}}) {
    SCOPED_TRACE(c.id);
    EXPECT_EQ(DecorRow::decorType(decors.getRowByID(c.id)), c.kind);
    EXPECT_EQ(DecorRow::rarity(decors.getRowByID(c.id)), c.rarity);
  }
  const DataTDRow& first = decors.getRowByID(1);
  // Index 1 reads the second entry of both skill_id and _SkillLevel: skill 8 at level 2.
  EXPECT_EQ(DecorRow::skillId(first, 1), 8);
  EXPECT_EQ(DecorRow::skillLevel(first, 1), 2);
  // size reads _SlotLevelAcc; price is null because the table has no _Price column.
  EXPECT_EQ(intOf(DecorRow::size(first)), 3);
  EXPECT_EQ(DecorRow::price(first), nullptr);
  // _IconColor 9 goes through the fake resolver and gives grey 0xFF090909.
  EXPECT_EQ(DecorRow::color(first), GameColor{0xFF090909u});
  // Index 2 is past a two-entry list, and row 3's list is empty, so both calls are out of range.
  EXPECT_THROW(DecorRow::skillId(first, 2), RangeError);
  EXPECT_THROW(DecorRow::skillId(decors.getRowByID(3), 0), RangeError);

  // Without the column the kind is −1, never an error.
  DataTD& bare = data.add("bare", {{"id", "INT"}}, {{I(1)}});
  EXPECT_EQ(DecorRow::decorType(bare[0]), -1);
}

TEST_F(RowAccessors, FixedTalismans) {
  DataTD& amulets = data.add(
      "amuletdata",
      {{"id", "INT"}, {"_Rare", "INT"}, {"_Price", "INT"}, {"skill_id", "[]INT"}, {"_SkillLevel", "[]INT"}},
      {{I(1), I(15), I(300), L({4, 5, 0}), L({2, 1, 0})}, {I(2), I(16), I(100), L({6, 0, 0}), L({1, 0, 0})}});
  data.add("amuletrecipedata", {{"id", "INT"}, {"item_ids", "[]INT"}}, {{I(1), L({100, 101, 0, 0})}});
  // Recipe rows link to amulets through their own id, so recipe 1 reaches amulet 1 and amulet 2
  // has no recipe.
  link("amuletrecipedata", {{"id", "amuletdata"}});

  const DataTDRow& withRecipe = amulets.getRowByID(1);
  const DataTDRow& without = amulets.getRowByID(2);
  // Materials are the recipe's item_ids read by index, zero entries included.
  EXPECT_EQ(AmuletRow::craftMatId(withRecipe, 0), 100);
  EXPECT_EQ(AmuletRow::craftMatId(withRecipe, 2), 0);
  // An amulet without a recipe gives 0 for any material, not an error.
  EXPECT_EQ(AmuletRow::craftMatId(without, 0), 0);
  // Index 4 is past the recipe's four entries.
  EXPECT_THROW(AmuletRow::craftMatId(withRecipe, 4), RangeError);
  // 18 minus the stored 15 gives 3.
  EXPECT_EQ(AmuletRow::rarity(withRecipe), 3);
  EXPECT_EQ(AmuletRow::price(withRecipe), 300);
  EXPECT_EQ(AmuletRow::skillId(withRecipe, 1), 5);
  EXPECT_EQ(AmuletRow::skillLevel(withRecipe, 0), 2);
}

TEST_F(RowAccessors, SavedTalismanSlots) {
  struct Case {
    std::vector<std::int64_t> stored;
    std::vector<std::int64_t> sizes;
  };
  // Each stored entry maps to a size on its own: 7 and 3 both give 3, 0 gives 0, 5 gives 1, and 4
  // and 8 both give 4. The second check shows that slots leaves the talisman's stored vector
  // unchanged.
  for (const Case& c : {Case{{7, 3, 0}, {3, 3, 0}}, Case{{4, 5, 8}, {4, 1, 4}}}) {
    UserTalisman talisman;
    talisman.slots = c.stored;
    EXPECT_EQ(TalismanRow::slots(talisman), c.sizes);
    EXPECT_EQ(talisman.slots, c.stored);
  }
}

// --- Weapons -------------------------------------------------------------------------------------

class RowAccessorsWeapons : public RowAccessors {
 protected:
  // One "longsword" table whose rows carry any type index: the accessors go by "weapon_type".
  DataTD& weapons(const std::vector<std::vector<TdValue>>& rows) {
    // All rows go into one longsword table. Columns 7 and 8 of each row are the sharpness and
    // handicraft lists, which tests replace by position.
    return data.add("longsword",
                    {{"id", "INT"},
                     {"weapon_type", "INT"},
                     {"_Attack", "INT"},
                     {"_Attribute", "INT"},
                     {"_AttributeValue", "INT"},
                     {"_SubAttribute", "INT"},
                     {"_SubAttributeValue", "INT"},
                     {"_SharpnessValList", "[]INT"},
                     {"_TakumiValList", "[]INT"}},
                    rows);
  }
  // Each row has main element 2 at value 35, no sub element, seven sharpness entries and four
  // handicraft entries; only the id, the type and the attack vary.
  static std::vector<TdValue> weapon(std::int64_t id, std::int64_t type, std::int64_t attack) {
    return {I(id),
            I(type),
            I(attack),
            I(2),
            I(35),
            I(0),
            I(0),
            L({90, 50, 60, 80, 40, 0, 0}),
            L({10, 10, 20, 10})};
  }
};

TEST_F(RowAccessorsWeapons, AttackIsTheFloorOfTheDoubleProduct) {
  DataTD& table = weapons({weapon(1, 0, 200), weapon(2, 6, 110), weapon(3, 2, 90), weapon(4, 13, 100)});
  // Type 0 shows 200 as 960, 4.8 times the stored value, and type 13 shows 100 as 120. rawattack
  // returns the stored 110 as it is, and attackMod is 0 because the table has no column for it.
  EXPECT_EQ(WeaponRow::attack(table[0]), 960);
  EXPECT_EQ(WeaponRow::attack(table[1]), 252);
  EXPECT_EQ(WeaponRow::attack(table[2]), 125);
  EXPECT_EQ(WeaponRow::attack(table[3]), 120);
  EXPECT_EQ(WeaponRow::rawattack(table[1]), 110);
  EXPECT_EQ(WeaponRow::attackMod(table[0]), 0);
}

TEST_F(RowAccessorsWeapons, Elements) {
  DataTD& table = weapons(
      {weapon(1, 0, 100), {I(2), I(0), I(100), I(2), I(35), I(3), I(12), L({0, 0, 0, 0, 0, 0, 0}), L({})}});
  // The main element is {type, value × 10}, so 35 shows as 350; the sub element in row 2 follows
  // the same rule, 12 showing as 120, and it is empty when its type is 0.
  EXPECT_EQ(WeaponRow::element(table[0]), (std::array<std::int64_t, 2>{2, 350}));
  EXPECT_TRUE(WeaponRow::hasTwoElement(table[0]).empty());
  EXPECT_EQ(WeaponRow::hasTwoElement(table[1]), (std::vector<std::int64_t>{3, 120}));
  // elementType is the main attribute 2, not the sub attribute 3.
  EXPECT_EQ(WeaponRow::elementType(table[1]), 2);
  DataTD& noSub = data.add("bow", {{"id", "INT"}, {"weapon_type", "INT"}}, {{I(1), I(13)}});
  // A row without the sub element columns gives an empty result, not an error.
  EXPECT_TRUE(WeaponRow::hasTwoElement(noSub[0]).empty());
}

TEST_F(RowAccessorsWeapons, ElementAndSharpnessByType) {
  std::vector<std::vector<TdValue>> rows;
  for (std::int64_t t = 0; t <= 14; ++t) rows.push_back(weapon(t + 1, t, 100));
  DataTD& table = weapons(rows);
  for (std::int64_t t = 0; t <= 14; ++t) {
    SCOPED_TRACE(t);
    // Only types 11, 12 and 14 lack an element, and only types 0 to 10 have sharpness.
    EXPECT_EQ(WeaponRow::hasElement(table[t]), t != 11 && t != 12 && t != 14);
    EXPECT_EQ(WeaponRow::hasSharpness(table[t]), t < 11);
  }
}

TEST_F(RowAccessorsWeapons, SharpnessWithHandicraft) {
  struct Case {
    TdValue base;
    TdValue takumi;
    std::vector<std::int64_t> skilled;
  };
  // The expected lists fit adding the handicraft values in order from the last non-zero sharpness
  // entry onward and dropping any that run past the seventh. In case one, 10 goes onto the 40,
  // then 10 and 20 go onto the two zeros, and the final 10 falls off. With all zeros the start is
  // entry 0. With no zero, 30 lands on the seventh entry and the rest fall off.
  const std::vector<Case> cases = {
      {L({90, 50, 60, 80, 40, 0, 0}), L({10, 10, 20, 10}), {90, 50, 60, 80, 50, 10, 20}},
      {L({0, 0, 0, 0, 0, 0, 0}), L({5, 5, 0, 0}), {5, 5, 0, 0, 0, 0, 0}},
      {L({10, 10, 10, 10, 10, 10, 10}), L({30, 5, 5, 5}), {10, 10, 10, 10, 10, 10, 40}},
  };
  std::vector<std::vector<TdValue>> rows;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    auto row = weapon(static_cast<std::int64_t>(i) + 1, 0, 100);
    // Positions 7 and 8 are the sharpness and handicraft columns in the weapons() layout.
    row[7] = cases[i].base;
    row[8] = cases[i].takumi;
    rows.push_back(row);
  }
  DataTD& table = weapons(rows);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    const TdIntList before = WeaponRow::sharpnessBase(table[i]);
    EXPECT_EQ(WeaponRow::sharpnessSkilled(table[i]), cases[i].skilled);
    // sharpnessSkilled must not change the row's base list that it starts from.
    EXPECT_EQ(WeaponRow::sharpnessBase(table[i]), before);
  }
}

TEST_F(RowAccessorsWeapons, SpecialValuesByType) {
  DataTD& hammer = data.add("hammer", {{"id", "INT"}, {"weapon_type", "INT"}}, {{I(1), I(4)}});
  // A hammer row, type 4, has no special values.
  EXPECT_TRUE(WeaponRow::special(hammer[0]).empty());

  DataTD& bow = data.add("bow", {{"id", "INT"}, {"weapon_type", "INT"}, {"_isLoadingBin", "[]INT"}},
                         {{I(1), I(13), L({1, 0, 1})}});
  // For a bow the result refers to the row's own _isLoadingBin list, as the address comparison
  // shows, instead of a copy.
  const RowIntList coatings = WeaponRow::special(bow[0]);
  EXPECT_TRUE(coatings.isRowList());
  EXPECT_EQ(&coatings.get(), &std::get<TdIntList>(*bow[0].getField("_isLoadingBin")));

  DataTD& gunlance =
      data.add("gunlance",
               {{"id", "INT"}, {"weapon_type", "INT"}, {"_Wp07ShellType", "INT"}, {"wp07_shell_lv", "INT"}},
               {{I(1), I(7), I(2), I(4)}});
  // For a gunlance it is a built list of the shell type and then its level.
  EXPECT_EQ(WeaponRow::special(gunlance[0]).get(), (TdIntList{2, 4}));

  const std::vector<TdColumn> bowgunColumns = {{"id", "INT"},
                                               {"weapon_type", "INT"},
                                               {"_ShellLv", "[]INT"},
                                               {"_ShellNum", "[]INT"},
                                               {"_RapidShellNum", "[]INT"},
                                               {"_IsRappid", "[]INT"},
                                               {"_CustomizePattern", "[]INT"},
                                               {"_MainShell", "INT"},
                                               {"_Wp13SpecialAmmo", "INT"}};
  // twenty(base) gives base to base + 19, so every value shows which list it came from and at what
  // position.
  auto twenty = [](std::int64_t base) {
    TdIntList v;
    for (std::int64_t i = 0; i < 20; ++i) v.push_back(base + i);
    return TdValue(v);
  };
  const std::vector<TdValue> bowgun = {I(1),        I(11),     twenty(0), twenty(100), twenty(200),
                                       twenty(300), L({7, 8}), I(5),      I(6)};
  DataTD& light = data.add("lightbowgun", bowgunColumns, {bowgun});
  auto heavyRow = bowgun;
  heavyRow[1] = I(12);
  DataTD& heavy = data.add("heavybowgun", bowgunColumns, {heavyRow});
  const RowIntList lightValues = WeaponRow::special(light[0]);
  const RowIntList heavyValues = WeaponRow::special(heavy[0]);
  // Both bowguns take the four 20-entry lists (80 values), then the two customise patterns and
  // _MainShell; only the light bowgun adds _Wp13SpecialAmmo, which gives 84 against 83.
  ASSERT_EQ(lightValues.size(), 84u);
  ASSERT_EQ(heavyValues.size(), 83u);
  // Index 19 is the last _ShellLv entry, 20 the first _ShellNum entry, 79 the last _IsRappid
  // entry, 81 the second pattern, 82 the main shell and 83 the special ammo.
  EXPECT_EQ(lightValues.at(19), 19);
  EXPECT_EQ(lightValues.at(20), 100);
  EXPECT_EQ(lightValues.at(79), 319);
  EXPECT_EQ(lightValues.at(81), 8);
  EXPECT_EQ(lightValues.at(82), 5);
  EXPECT_EQ(lightValues.at(83), 6);
  EXPECT_EQ(heavyValues.at(82), 5);
  // A bowgun's values are assembled from several columns, so the result is not a row list.
  EXPECT_FALSE(lightValues.isRowList());
}

TEST_F(RowAccessorsWeapons, RecipeAndTreeRows) {
  DataTD& table = weapons({weapon(1, 0, 100), weapon(2, 0, 100)});
  data.add("longswordrecipe",
           {{"id", "INT"},
            {"item_ids", "[]INT"},
            {"unlock_quest_id", "INT"},
            {"unlock_mon_id", "INT"},
            {"unlock_item_id", "INT"}},
           {{I(1), L({10, 11, 0, 0}), I(501), I(502), I(503)}});
  data.add("longswordtree",
           {{"id", "INT"},
            {"udid", "INT"},
            {"series_id", "INT"},
            {"hasei_from_id", "INT"},
            {"hasei_to_ids", "[]INT"}},
           {{I(900), I(1), I(77), I(5), L({6, 7})}});
  // Recipe rows link to weapons by id and tree rows by udid, so recipe 1 and tree row 900 both
  // reach weapon 1, and weapon 2 gets neither.
  link("longswordrecipe", {{"id", "longsword"}});
  link("longswordtree", {{"udid", "longsword"}});

  const DataTDRow& crafted = table[0];
  const DataTDRow& plain = table[1];
  const std::vector<std::int64_t> materials = {
      WeaponRow::craftMatId(crafted, 0), WeaponRow::craftMatId(crafted, 1), WeaponRow::craftMatId(crafted, 2),
      WeaponRow::craftMatId(crafted, 3)};
  EXPECT_EQ(materials, (std::vector<std::int64_t>{10, 11, 0, 0}));
  // A weapon the relations reached but with no recipe gives -1 for a material, unlike the 0 given
  // for amulets and armour.
  EXPECT_EQ(WeaponRow::craftMatId(plain, 0), -1);
  EXPECT_EQ(intOf(WeaponRow::craftUnlockQuestId(crafted)), 501);
  EXPECT_EQ(intOf(WeaponRow::craftUnlockKeyEnemyId(crafted)), 502);
  EXPECT_EQ(intOf(WeaponRow::craftUnlockKeyItemId(crafted)), 503);
  // Without a recipe, the unlock ids raise an error instead of giving a value.
  EXPECT_THROW(WeaponRow::craftUnlockQuestId(plain), RangeError);

  EXPECT_EQ(WeaponRow::seriesId(crafted), 77);
  EXPECT_EQ(WeaponRow::haseiFromId(crafted), 5);
  EXPECT_TRUE(WeaponRow::haseiToIds(crafted).isRowList());
  EXPECT_EQ(WeaponRow::haseiToIds(crafted).get(), (TdIntList{6, 7}));
  // Without a tree row, the series and from ids are 0 and the to list is empty.
  EXPECT_EQ(WeaponRow::seriesId(plain), 0);
  EXPECT_EQ(WeaponRow::haseiFromId(plain), 0);
  EXPECT_TRUE(WeaponRow::haseiToIds(plain).empty());

  // A custom copy reads its own cells and still reaches the source row's related rows.
  CustomTDRow artian = CustomTDRow::from(table[0]);
  artian.dict["_Attack"] = I(200);
  // The copy's own _Attack of 200 gives 960 while the source row still gives 480 for its 100; the
  // copy's material list comes through the source row's recipe link.
  EXPECT_EQ(WeaponRow::attack(artian), 960);
  EXPECT_EQ(WeaponRow::attack(table[0]), 480);
  EXPECT_EQ(WeaponRow::craftMatId(artian, 1), 11);
}

TEST_F(RowAccessorsWeapons, OutOfContractCallsRaise) {
  auto shortSharpness = weapon(2, 0, 100);
  shortSharpness[7] = L({10, 10, 10});
  auto shortHandicraft = weapon(3, 0, 100);
  shortHandicraft[8] = L({5});
  DataTD& table = weapons({weapon(1, 14, 100), shortSharpness, shortHandicraft, weapon(4, -1, 100)});
  // Types 14 and -1 both raise for attack. Type 14 also raises for special and for craftMatId even
  // though the row is unlinked, so the type is checked before any relation.
  EXPECT_THROW(WeaponRow::attack(table[0]), RangeError);
  EXPECT_THROW(WeaponRow::attack(table[3]), RangeError);
  EXPECT_THROW(WeaponRow::special(table[0]), RangeError);
  EXPECT_THROW(WeaponRow::craftMatId(table[0], 0), RangeError);
  // A three-entry sharpness list and a one-entry handicraft list are both too short to work on.
  EXPECT_THROW(WeaponRow::sharpnessSkilled(table[1]), RangeError);
  EXPECT_THROW(WeaponRow::sharpnessSkilled(table[2]), RangeError);
  // The table has no skill_id column, so the read is a type error rather than a range error.
  EXPECT_THROW(WeaponRow::skillId(table[1], 0), TypeError);
  // No relation reached these rows: there is no recipe list to look into.
  EXPECT_THROW(WeaponRow::craftMatId(table[1], 0), TypeError);
}

// --- Armour --------------------------------------------------------------------------------------

TEST_F(RowAccessors, ArmourPiecesAndSeries) {
  DataTD& armour =
      data.add("armordata",
               {{"id", "INT"},
                {"_PartsType", "INT"},
                {"rel_series_id", "INT"},
                {"_Rare", "INT"},
                {"_Defense", "INT"},
                {"_Resistance", "[]INT"},
                {"_SlotLevel", "[]INT"},
                {"skill_id", "[]INT"},
                {"_SkillLevel", "[]INT"}},
               {{I(1), I(2), I(40), I(3), I(50), L({1, 2, 3, 4, 5}), L({3, 1, 0}), L({1, 2, 3, 4, 5, 6, 7}),
                 L({1, 1, 1, 1, 1, 1, 2})},
                {I(2), I(0), I(41), I(3), I(50), L({0, 0, 0, 0, 0}), L({0, 0, 0}), L({}), L({})}});
  DataTD& series = data.add("armorseriesdata", {{"id", "INT"}, {"_Rare", "INT"}}, {{I(40), I(12)}});
  data.add("armorrecipedata", {{"id", "INT"}, {"item_ids", "[]INT"}}, {{I(1), L({7, 0, 0, 0})}});
  // Pieces link to their series by rel_series_id, and recipes link to pieces by id, so piece 2,
  // with series 41, reaches no series row.
  link("armordata", {{"rel_series_id", "armorseriesdata"}});
  link("armorrecipedata", {{"id", "armordata"}});

  const DataTDRow& piece = armour.getRowByID(1);
  // A piece's rarity comes from its series, 18 − 12 = 6, not from the piece's own _Rare of 3.
  EXPECT_EQ(ArmorRow::rarity(piece), 6);
  EXPECT_EQ(ArmorRow::resist(piece, 4), 5);
  EXPECT_EQ(ArmorRow::skillId(piece, 6), 7);
  EXPECT_EQ(ArmorRow::skillLevel(piece, 6), 2);
  EXPECT_EQ(ArmorRow::armorType(piece), 2);
  EXPECT_EQ(ArmorRow::seriesId(piece), 40);
  EXPECT_EQ(ArmorRow::defence(piece), 50);
  EXPECT_EQ(ArmorRow::slots(piece), ArmorRow::slots(piece));
  // slots hands back the stored _SlotLevel cell itself, so each call compares equal to it.
  EXPECT_EQ(ArmorRow::slots(piece), piece.getField("_SlotLevel"));
  // Only the first of the recipe's four entries is a material: 7, then zeros.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ArmorRow::craftMatId(piece, i), i == 0 ? 7 : 0);
  // Index 5 is past the five resistances.
  EXPECT_THROW(ArmorRow::resist(piece, 5), RangeError);

  // A piece without a series row: its id reaches the console, then the read fails.
  const DataTDRow& orphan = armour.getRowByID(2);
  // Piece 2 has no recipe, so its material is 0.
  EXPECT_EQ(ArmorRow::craftMatId(orphan, 0), 0);
  ConsoleLines console;
  EXPECT_THROW(ArmorRow::rarity(orphan), TypeError);
  // Before raising, rarity writes the orphan's id, 2, as the only console line.
  EXPECT_EQ(console.lines, (std::vector<std::string>{"2"}));

  // The series row's own _Rare gives 6 by the same rule; order is null because the table has no
  // column for it.
  EXPECT_EQ(ArmorSeriesRow::rarity(series[0]), 6);
  EXPECT_EQ(ArmorSeriesRow::order(series[0]), nullptr);
}

// --- Items, monsters, quests, missions, map markers ----------------------------------------------

TEST_F(RowAccessors, Items) {
  DataTD& items = data.add("itemdata",
                           {{"id", "INT"},
                            {"_IconType", "INT"},
                            {"_EquipIcon", "INT"},
                            {"_IconColor", "INT"},
                            {"_TextType", "INT"},
                            {"_Rare", "INT"}},
                           {{I(1), I(0), I(27), I(3), I(1), I(17)}, {I(2), I(5), I(27), I(4), I(3), I(18)}});
  // _IconType 0 falls back to _EquipIcon 27, while any other type names the icon directly (5). The
  // tint is the game colour with the _IconColor id.
  EXPECT_EQ(ItemRow::icon(items[0]),
            (AssetImageRef{"img_icon_item/img_icon_item_27", ImageTint::gameColor(3)}));
  EXPECT_EQ(ItemRow::icon(items[1]),
            (AssetImageRef{"img_icon_item/img_icon_item_5", ImageTint::gameColor(4)}));
  // _IconColor 4 goes through the fake resolver as grey 0xFF040404.
  EXPECT_EQ(ItemRow::color(items[1]), GameColor{0xFF040404u});
  EXPECT_EQ(ItemRow::type(items[0]), 0);
  // 18 minus the stored 17 gives 1.
  EXPECT_EQ(ItemRow::rarity(items[0]), 1);
}

TEST_F(RowAccessors, MonsterSizeClassBoundaries) {
  // Every id is one shared base plus an offset. The size class steps up at offsets 100000, 500000
  // and 530000, and each step is tested from both sides.
  const std::vector<std::pair<std::int64_t, std::int64_t>> cases = {{99'999, 0},  {100'000, 1}, {499'999, 1},
                                                                    {500'000, 2}, {529'999, 2}, {530'000, 3}};
  std::vector<std::vector<TdValue>> rows;
  for (const auto& [offset, size] : cases) rows.push_back({I(83886080 + offset)});
  DataTD& monsters = data.add("monsters", {{"id", "INT"}}, rows);
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].first);
    EXPECT_EQ(MonsterRow::monsterSize(monsters[i]), cases[i].second);
  }
}

TEST_F(RowAccessors, MonstersAndRewards) {
  DataTD& monsters = data.add(
      "monsters", {{"id", "INT"}, {"full_name_udid", "INT"}, {"icon_name", "STR"}, {"base_hp", "INT"}},
      {{I(10), I(-5), S("a07"), I(3000)}, {I(11), I(7), S("b01"), I(4000)}, {I(12), I(7), S("c01"), I(1)}});
  data.add("enemydata", {{"id", "INT"}, {"udid", "INT"}, {"_Species", "INT"}}, {{I(500), I(11), I(4)}});
  link("enemydata", {{"udid", "monsters"}});
  // The lookup goes by full_name_udid. Monsters 11 and 12 both hold 7, and the first row, 11,
  // wins; an enum id that no row holds gives nullopt.
  EXPECT_EQ(MonsterRow::monsterIdFromEnumID(7), 11);
  EXPECT_EQ(MonsterRow::monsterIdFromEnumID(-5), 10);
  EXPECT_EQ(MonsterRow::monsterIdFromEnumID(8), std::nullopt);
  EXPECT_EQ(intOf(MonsterRow::family(monsters[1])), 4);
  // family reads _Species from the enemydata row linked by udid; monster 10 has no such row.
  EXPECT_THROW(MonsterRow::family(monsters[0]), RangeError);
  EXPECT_EQ(MonsterRow::icon(monsters[0]).name, "img_icon_mon/img_icon_mon_a07");
  EXPECT_EQ(intOf(MonsterRow::baseHP(monsters[1])), 4000);

  DataTD& rewards =
      data.add("monster_rewards",
               {{"id", "INT"}, {"item_id_lr", "INT"}, {"item_ids_hr", "[]INT"}, {"source_id", "INT"}},
               {{I(1), I(5), L({6, 7}), I(2)}});
  const DataTDRow& reward = rewards[0];
  // Rank 0 wraps the single item_id_lr cell into a one-entry list, rank 1 refers to the
  // item_ids_hr cell itself, and any other rank, negative included, gives an empty list.
  const CellList low = MonsterRow::rewardItemId(reward, 0);
  ASSERT_EQ(low.size(), 1u);
  EXPECT_EQ(low.at(0), I(5));
  const CellList high = MonsterRow::rewardItemId(reward, 1);
  EXPECT_EQ(high.rowCell(), reward.getField("item_ids_hr"));
  EXPECT_EQ(high.at(1), I(7));
  EXPECT_TRUE(MonsterRow::rewardItemId(reward, 2).empty());
  EXPECT_TRUE(MonsterRow::rewardItemId(reward, -1).empty());
  // The low-rank cell is taken whatever it holds, also no value; the high-rank one must be a list.
  const CellList noNum = MonsterRow::rewardNum(reward, 0);
  ASSERT_EQ(noNum.size(), 1u);
  EXPECT_EQ(noNum.at(0), TdValue{});
  // For rank 1 there is no list cell to read, which raises TypeError.
  EXPECT_THROW(MonsterRow::rewardNum(reward, 1), TypeError);
  EXPECT_EQ(intOf(MonsterRow::rewardSource(reward)), 2);
}

TEST_F(RowAccessors, QuestTargetsAndPartyFactors) {
  DataTD& quests = data.add("quests", {{"id", "INT"}, {"_QuestType", "INT"}, {"_Stage", "INT"}},
                            {{I(1), I(2), I(3)}, {I(2), I(2), I(3)}, {I(3), I(0), I(0)}});
  data.add("missions", {{"id", "INT"}, {"bosszako_ids", "[]INT"}},
           {{I(1), L({11, 12})}, {I(2), L({11, 12})}});
  // Quest 1 sees layout rows only for 12; quest 2 is checked after rows for 11 arrive.
  data.add("quest_bosszako_layout", {{"id", "INT"}, {"em", "INT"}},
           {{I(12), I(1)}, {I(13), I(2)}, {I(12), I(3)}});
  std::vector<std::int64_t> targets;
  // mainTarget returns layout rows, and values[1] is each row's em column.
  for (const DataTDRow* r : QuestRow::mainTarget(quests[0]))
    targets.push_back(std::get<std::int64_t>(r->values[1]));
  // Quest 1's mission names 11 and 12. The layout has no 11, so the rows for 12, in table order,
  // give em 1 and 3.
  EXPECT_EQ(targets, (std::vector<std::int64_t>{1, 3}));

  data.add("quest_bosszako_layout", {{"id", "INT"}, {"em", "INT"}},
           {{I(12), I(1)}, {I(11), I(4)}, {I(11), I(5)}});
  // Cache::tables is emptied before the second lookup, whose result then comes from the re-added
  // layout table.
  Cache::tables = {};
  targets.clear();
  for (const DataTDRow* r : QuestRow::mainTarget(quests[1]))
    targets.push_back(std::get<std::int64_t>(r->values[1]));
  // Now that rows for 11 exist, 11, named first in the mission, wins over 12: em 4 and 5.
  EXPECT_EQ(targets, (std::vector<std::int64_t>{4, 5}));
  {
    ConsoleLines console;
    // Quest 3 has no mission row, so its targets cannot be found.
    EXPECT_THROW(QuestRow::mainTarget(quests[2]), RangeError);
  }
  EXPECT_EQ(QuestRow::type(quests[0]), 2);
  EXPECT_EQ(intOf(QuestRow::mapId(quests[0])), 3);
  // mapId is the _Stage cell, the same one getQuestData gives for that column name; level is null
  // because there is no column for it.
  EXPECT_EQ(QuestRow::getQuestData(quests[0], "_Stage"), QuestRow::mapId(quests[0]));
  EXPECT_EQ(QuestRow::level(quests[0]), nullptr);

  DataTD& rates = data.add("quest_multi_rates", {{"id", "INT"}, {"_MultiRateTbl_Health", "[]DOUBLE"}},
                           {{I(1), TdValue(TdDoubleList{1.1, 1.2, 1.3, 1.4})}});
  // With 2 to 5 hunters, entry hunters − 2 is read, so 2 gives 1.1 and 5 gives 1.4; 1 and 6 give
  // 1.0.
  const std::vector<std::pair<std::int64_t, double>> cases = {{1, 1.0}, {2, 1.1}, {5, 1.4}, {6, 1.0}};
  for (const auto& [hunters, factor] : cases) {
    SCOPED_TRACE(hunters);
    EXPECT_EQ(QuestRow::multiData(rates[0], hunters, "_MultiRateTbl_Health"), factor);
  }
  // Outside 2–5 hunters the column is not read at all.
  EXPECT_EQ(QuestRow::multiData(rates[0], 1, "_MultiRateTbl_Missing"), 1.0);
  EXPECT_THROW(QuestRow::multiData(rates[0], 2, "_MultiRateTbl_Missing"), TypeError);
}

TEST_F(RowAccessors, QuestTexts) {
  LocalTexts texts;
  texts.current("q_client", "<LOC q_name>的委托")
      .current("q_name", "村长")
      .current("q_detail", "去<LOC q_detail>")
      .current("q_fail", "护送失败")
      .current("RefQuest_0013_011", "倒下三次");
  DataTD& quests = data.add("quests",
                            {{"id", "INT"},
                             {"_QuestMsg_ClientNameMsg", "STR"},
                             {"_QuestMsg_DetailMsg", "STR"},
                             {"_QuestMsg_FailConditionMsg_Other", "STR"},
                             {"_QuestType", "INT"}},
                            {{I(1), S("q_client"), S("q_detail"), S("q_fail"), I(0)},
                             {I(2), S("q_absent"), S("q_absent"), S("q_absent"), I(0)}});
  // <LOC q_name> inside the client text is replaced by q_name's text.
  EXPECT_EQ(QuestRow::questGiverName(quests[0]), "村长的委托");
  // The second expansion keeps the links and styles the first one wrote.
  texts.current("q_link", "<REF q_name>");
  CustomTDRow linked = CustomTDRow::from(quests[0]);
  linked.dict["_QuestMsg_ClientNameMsg"] = S("q_link");
  // A <REF> key expands to its text wrapped by refWrap.
  EXPECT_EQ(QuestRow::questGiverName(linked), refWrap("村长"));
  // A text that refers to itself stops expanding at the lookup's depth limit.
  EXPECT_NO_THROW(QuestRow::questGiverMsg(quests[0]));
  // The fail text starts with two fixed lines joined by <br>, followed by the quest's own fail
  // message.
  EXPECT_EQ(QuestRow::questFailConditionText(quests[0]), "限制时间结束<br>倒下三次<br>护送失败");
  // Quest keys carry no default text: a key no table holds is the empty text.
  EXPECT_EQ(QuestRow::questGiverName(quests[1]), "");
  // A missing message key leaves the two fixed lines and nothing after the last <br>.
  EXPECT_EQ(QuestRow::questFailConditionText(quests[1]), "限制时间结束<br>倒下三次<br>");
  DataTD& numbered =
      data.add("numbered", {{"id", "INT"}, {"_QuestMsg_ClientNameMsg", "INT"}}, {{I(1), I(7)}});
  // A message column that holds a number instead of a text key raises TypeError.
  EXPECT_THROW(QuestRow::questGiverName(numbered[0]), TypeError);
}

TEST_F(RowAccessors, MissionLabels) {
  DataTD& missions =
      data.add("activities", {{"id", "INT"}, {"_ParentChapterId", "INT"}, {"_ChildChapterId", "INT"}},
               {{I(1), I(3), I(-1)}, {I(2), I(3), I(2)}, {I(3), I(3), I(999)}});
  // The child chapter prints after the parent; -1 and 999 both print as "*".
  EXPECT_EQ(MissionRow::missionNumberName(missions[0]), "3-*");
  EXPECT_EQ(MissionRow::missionNumberName(missions[1]), "3-2");
  EXPECT_EQ(MissionRow::missionNumberName(missions[2]), "3-*");
  // Row 1 stores child chapter -1, yet index 1 reads 999; index 0 reads the parent, 3.
  // isSideMission is null because there is no column for it.
  EXPECT_EQ(MissionRow::missionChapter(missions[0], 1), I(999));
  EXPECT_EQ(MissionRow::missionChapter(missions[0], 0), I(3));
  EXPECT_EQ(MissionRow::isSideMission(missions[0]), nullptr);
}

TEST_F(RowAccessors, MapMarkerIconNames) {
  DataTD& markers = data.add("map_markers", {{"id", "INT"}, {"icon_id", "INT"}},
                             {{I(1), I(57)}, {I(2), I(2000)}, {I(3), I(3004)}, {I(4), I(1500)}});
  struct Case {
    std::size_t row;
    std::string plain;
    std::string withFolder;
  };
  // Icon 57 names item_icon_57 in items, 2000 names camp_main in game, and 3004 names
  // item_common_4 in items; passing true adds the folder in front.
  for (const Case& c : {Case{0, "item_icon_57", "items/item_icon_57"}, Case{1, "camp_main", "game/camp_main"},
                        Case{2, "item_common_4", "items/item_common_4"}}) {
    EXPECT_EQ(MapRow::getIconName(markers[c.row]), c.plain);
    EXPECT_EQ(MapRow::getIconName(markers[c.row], true), c.withFolder);
  }
  // Icon id 1500 matches none of these forms and raises RangeError.
  EXPECT_THROW(MapRow::getIconName(markers[3]), RangeError);
}

// --- Companion gear ------------------------------------------------------------------------------

TEST_F(RowAccessors, CompanionGear) {
  DataTD& weapons = data.add("otomoweapondata",
                             {{"id", "INT"},
                              {"rel_series_id", "INT"},
                              {"_Index", "INT"},
                              {"_AttackType", "INT"},
                              {"_Attribute", "INT"},
                              {"_AttributeValue", "INT"},
                              {"_MeleeAttack", "INT"},
                              {"_RangeAttack", "INT"},
                              {"_Defense", "INT"}},
                             {{I(1), I(30), I(4), I(-624664832), I(1), I(12), I(80), I(60), I(9)},
                              {I(2), I(31), I(5), I(0), I(0), I(0), I(0), I(0), I(0)}});
  DataTD& armour = data.add(
      "otomoarmordata",
      {{"id", "INT"}, {"rel_series_id", "INT"}, {"_EquipCategory", "INT"}, {"_AttributeResist", "[]INT"}},
      {{I(3), I(30), I(1), L({1, 2, 3, 4, 5})}});
  data.add("otomoequipseriesdata", {{"id", "INT"}, {"_Rare", "INT"}}, {{I(30), I(13)}});
  data.add("otomoequiprecipe", {{"id", "INT"}, {"item_ids", "[]INT"}}, {{I(1), L({44, 45})}});
  // Companion weapons and armour both link to their series by rel_series_id and to recipes by id,
  // so weapon 1 reaches recipe 1 and armour 3 reaches none.
  link("otomoweapondata", {{"rel_series_id", "otomoequipseriesdata"}, {"id", "otomoequiprecipe"}});
  link("otomoarmordata", {{"rel_series_id", "otomoequipseriesdata"}, {"id", "otomoequiprecipe"}});

  const DataTDRow& weapon = weapons[0];
  // Series 30 stores 13, and 18 − 13 gives 5.
  EXPECT_EQ(OtomoRow::rarity(weapon), 5);
  // The weapon icon is tinted by rarity, not by a game colour.
  EXPECT_EQ(OtomoRow::weaponIcon(weapon),
            (AssetImageRef{"img_icon_item/img_icon_item_146", ImageTint::rarity(5)}));
  EXPECT_EQ(OtomoRow::weaponType(weapon), 2);
  // _AttackType 0 gives nullopt, while weapon 1's value gives 2.
  EXPECT_EQ(OtomoRow::weaponType(weapons[1]), std::nullopt);
  const auto element = OtomoRow::weaponElement(weapon);
  // The element comes back as the stored _Attribute and _AttributeValue cells, 1 and 12, with no
  // ×10 as in WeaponRow.
  EXPECT_EQ(intOf(element[0]), 1);
  EXPECT_EQ(intOf(element[1]), 12);
  const auto attack = OtomoRow::weaponAttack(weapon);
  // Melee attack first, then ranged attack.
  EXPECT_EQ(intOf(attack[0]), 80);
  EXPECT_EQ(intOf(attack[1]), 60);
  // Weapon 1's recipe lists 44 and 45, and index 1 is 45; armour 3 has no recipe and gives 0.
  EXPECT_EQ(OtomoRow::craftMatId(weapon, 1), 45);
  EXPECT_EQ(OtomoRow::craftMatId(armour[0], 0), 0);
  // Both accessors read the same defence from a weapon row.
  EXPECT_EQ(OtomoRow::armorDefence(weapon), OtomoRow::weaponDefense(weapon));
  EXPECT_EQ(OtomoRow::index(weapon), 4);
  // Index 4 is the last of the five resistances.
  EXPECT_EQ(OtomoRow::armorResist(armour[0], 4), 5);
  EXPECT_EQ(OtomoRow::armorIcon(armour[0]),
            (AssetImageRef{"img_icon_item/img_icon_item_143", ImageTint::rarity(5)}));
  // Series 31 does not exist; attack kind 0 has no icon.
  EXPECT_THROW(OtomoRow::rarity(weapons[1]), RangeError);
  EXPECT_THROW(otomoWeaponIconRef(0, 5), RangeError);
  // Armour category 3 has no icon either, while category 1 gave icon 143.
  EXPECT_THROW(otomoArmorIconRef(3, 5), RangeError);
}

// --- Shared rules --------------------------------------------------------------------------------

TEST_F(RowAccessors, MissingIntegerColumnsRaiseTheTypeError) {
  // _Rare is stored as the text "3", so even a getter for that column finds no integer.
  DataTD& bare = data.add("bare", {{"id", "INT"}, {"_Rare", "STR"}}, {{I(1), S("3")}});
  const DataTDRow& row = bare[0];
  // Each getter needs an integer column that this row lacks or holds as text, and each one raises
  // TypeError.
  const std::vector<std::pair<const char*, RowIntGetter>> getters = {
      {"DecorRow::rarity", &DecorRow::rarity},
      {"AmuletRow::price", &AmuletRow::price},
      {"WeaponRow::weaponType", &WeaponRow::weaponType},
      {"WeaponRow::attack", &WeaponRow::attack},
      {"WeaponRow::defence", &WeaponRow::defence},
      {"ArmorRow::armorType", &ArmorRow::armorType},
      {"ArmorSeriesRow::rarity", &ArmorSeriesRow::rarity},
      {"ItemRow::type", &ItemRow::type},
      {"ItemRow::buyPrice", &ItemRow::buyPrice},
      {"QuestRow::type", &QuestRow::type},
      {"OtomoRow::index", &OtomoRow::index},
      {"SkillRow::levelActivateNum", &SkillRow::levelActivateNum},
  };
  for (const auto& [name, getter] : getters) {
    SCOPED_TRACE(name);
    EXPECT_THROW(getter(row), TypeError);
  }
  // The indexed getters fail the same way at index 0, before any range check.
  const std::vector<std::pair<const char*, RowIntAtGetter>> elementGetters = {
      {"DecorRow::skillId", &DecorRow::skillId},
      {"WeaponRow::skillLevel", &WeaponRow::skillLevel},
      {"ArmorRow::resist", &ArmorRow::resist},
      {"ArmorRow::skillId", &ArmorRow::skillId},
  };
  for (const auto& [name, getter] : elementGetters) {
    SCOPED_TRACE(name);
    EXPECT_THROW(getter(row, 0), TypeError);
  }
  // Kinds of "integer or 0" give 0 for a missing column.
  EXPECT_EQ(WeaponRow::attackMod(row), 0);
  // attackMod and sharpnessAdded give 0 for a missing column instead of an error.
  EXPECT_EQ(WeaponRow::sharpnessAdded(row), 0);
  // Colours need a resolver, installed by the shell.
  GameColorResolver::install(nullptr);
  DataTD& coloured = data.add("coloured", {{"id", "INT"}, {"_IconColor", "INT"}}, {{I(1), I(2)}});
  // With the resolver uninstalled, a colour read raises std::logic_error.
  EXPECT_THROW(DecorRow::color(coloured[0]), std::logic_error);
}

}  // namespace
