// Equipment, star, skill and decoration filters over small tables.
#include <gtest/gtest.h>

#include "domain/filters/decor_filters.h"
#include "domain/filters/equipment_filters.h"
#include "domain/filters/filter_fixture.h"
#include "domain/filters/skill_filters.h"
#include "domain/filters/star_filter.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_talisman.h"

namespace {

// SlotsFilter values are a comparison index followed by one level per slot, and a row must pass on
// each of its three levels. From the cases, 0 acts as "<=", 1 as "=" and 2 as ">=". So the
// defaults 2, 0, 0, 0 keep every row with three levels, and row 5, whose list holds a single
// level, is dropped.
TEST(EquipmentFilters, SlotLevels) {
  GameTables tables;
  DataTD& armor = tables.add("armordata", {{"id", "INT"}, {"_SlotLevel", "[]INT"}},
                             {{I(1), L({0, 0, 0})},
                              {I(2), L({1, 0, 0})},
                              {I(3), L({3, 2, 0})},
                              {I(4), L({4, 4, 4})},
                              {I(5), L({2})},
                              {I(6), L({2, 1, 1})}});
  const ListRows rows = rowsOf(armor);
  auto slots = SlotsFilter::armor();
  struct Case {
    FilterValues values;
    Ids ids;
  };
  // In the third case, ">=" 3, 0, 0 keeps row 3 (3, 2, 0) and row 4 (4, 4, 4) but not row 6, whose
  // first slot is 2.
  const Case cases[] = {
      {{2, 0, 0, 0}, {1, 2, 3, 4, 6}},  // the reset values keep every row with three levels
      {{1, 0, 0, 0}, {1}},              // "=" 0, 0, 0: slotless rows only
      {{2, 3, 0, 0}, {3, 4}},           // first slot 3 or 4
      {{0, 2, 1, 1}, {1, 2, 6}},        // "<=" per slot
  };
  for (const Case& c : cases) EXPECT_EQ(kept(*slots, c.values, rows), c.ids);
  // reset must bring back the values of the first case, so a filter switched on untouched keeps
  // every three-slot piece.
  slots->reset();
  EXPECT_EQ(slots->values, (FilterValues{2, 0, 0, 0}));

  // A saved talisman's weapon-type slot 6 takes part as level 2.
  UserTalisman talisman;
  talisman.id = 42;
  talisman.slots = {6, 0, 0};
  auto talismanSlots = SlotsFilter::customamulet();
  // The talisman has no table row; customamulet reads the slots from the saved entry, so 6, 0, 0
  // must match "=" 2, 0, 0.
  EXPECT_EQ(kept(*talismanSlots, {1, 2, 0, 0}, {EntryRow(talisman)}), (Ids{42}));
}

TEST(EquipmentFilters, ArmourSkillsAndRarity) {
  GameTables tables;
  DataTD& armor =
      tables.add("armordata", {{"id", "INT"}, {"skill_id", "[]INT"}},
                 {{I(1), L({5, 8, 0, 12, 0})}, {I(2), L({5, 8, 9, 12, 13, 14, 15})}, {I(3), L({})}});
  // The count is not the number of nonzero entries: row 1 has three nonzero entries (5, 8, 12) yet
  // counts 2, and row 2 counts 5 of its seven.
  EXPECT_EQ(SkillNumFilter::armorSkillCount(rowById(armor, 1)), 2);
  EXPECT_EQ(SkillNumFilter::armorSkillCount(rowById(armor, 2)), 5);
  auto count = SkillNumFilter::armor();
  // Row 3's empty list is kept alongside row 1, while row 2 with its five skills is dropped.
  EXPECT_EQ(kept(*count, {2, 0}, rowsOf(armor)), (Ids{1, 3}));

  DataTD& items = tables.add("itemdata", {{"id", "INT"}, {"_Rare", "INT"}}, {{I(1), I(9)}, {I(2), I(10)}});
  auto rarity = RarityFilter::item();
  EXPECT_EQ(kept(*rarity, {9}, rowsOf(items)), (Ids{1}));  // 18 − 9, shown as "10"
  // An empty value list keeps no item, not all of them.
  EXPECT_EQ(kept(*rarity, {}, rowsOf(items)), (Ids{}));

  // Types a picker names that are no row kind of its own keep the accessor.
  auto armorRarity = RarityFilter::armor();
  const auto accessor = armorRarity->accessor;
  armorRarity->changeType("customarmor");
  EXPECT_EQ(armorRarity->accessor, accessor);
  auto amuletRarity = RarityFilter::amulet();
  const auto amuletAccessor = amuletRarity->accessor;
  amuletRarity->changeType("amuletdata");
  EXPECT_EQ(amuletRarity->accessor, amuletAccessor);
  amuletRarity->changeType("customamulet");
  // Only a real change of row kind swaps the accessor, as customamulet does here and customarmor
  // does not on the armour filter.
  EXPECT_NE(amuletRarity->accessor, amuletAccessor);
}

// StarFilter reads the starred links from Cache::ud. Each test therefore gets a fresh UserData
// with no stars, and the cache is cleared afterwards so no stars reach other tests.
class StarFilterTest : public ::testing::Test {
 protected:
  void SetUp() override { Cache::ud = std::make_shared<UserData>(); }
  void TearDown() override { Cache::ud = nullptr; }

  GameTables tables;
  // Id 0 is there to catch a link whose id does not parse.
  DataTD& monsters = tables.add("monsters", {{"id", "INT"}}, {{I(0)}, {I(7)}, {I(8)}});
};

TEST_F(StarFilterTest, KeepsStarredOrTheOthers) {
  StarFilter stars("monsters");
  const ListRows rows = rowsOf(monsters);
  // Value 1 keeps rows that are not starred, 0 the starred ones, and an empty list keeps every
  // row.
  EXPECT_EQ(kept(stars, {1}, rows), (Ids{0, 7, 8}));  // no stars
  EXPECT_EQ(kept(stars, {0}, rows), (Ids{}));
  EXPECT_EQ(kept(stars, {}, rows), (Ids{0, 7, 8}));

  Cache::ud->starWikis = {"app://enddrawer/detail/monsters?id=7",
                          "app://enddrawer/detail/itemdata?id=8",   // another table
                          "app://enddrawer/detail/monstersx?id=8",  // a longer table word
                          "app://enddrawer/detail/monsters?id=x"};  // reads as id 0
  // Only links to this exact table count. 7 matches directly and 0 comes from the unparsable id,
  // while both links naming 8 carry another table word.
  EXPECT_EQ(kept(stars, {0}, rows), (Ids{0, 7}));
  EXPECT_EQ(kept(stars, {1}, rows), (Ids{8}));
}

TEST_F(StarFilterTest, SavedTalismansByTheirOwnId) {
  UserTalisman a, b;
  a.id = 5;
  b.id = 6;
  Cache::ud->starWikis = {"app://sub/edit/talisman?id=6", "app://enddrawer/detail/amuletdata?id=5"};
  // Saved talismans are starred under the talisman table, so the amuletdata link for id 5 does not
  // star talisman a.
  auto stars = StarFilter::customamulet();
  EXPECT_EQ(stars->starTable(), "talisman");
  EXPECT_EQ(kept(*stars, {0}, {EntryRow(a), EntryRow(b)}), (Ids{6}));
}

class SkillDecorations : public ::testing::Test {
 protected:
  void SetUp() override {
    // The relation is added first, so skill 3 ends up with an empty decoration list rather than
    // none at all.
    addRelation(skills, "accessorydata");
    // Skill 1: decorations of levels 1 and 3, one of them with two skills.
    link(rowById(skills, 1), "accessorydata", rowById(decorations, 11));
    link(rowById(skills, 1), "accessorydata", rowById(decorations, 13));
    // Skill 2: one single-skill decoration of level 4. Skill 3: none.
    link(rowById(skills, 2), "accessorydata", rowById(decorations, 14));
  }

  GameTables tables;
  // 11 is a level-1 decoration with one skill, 13 a level-3 one with skills 1 and 2, and 14 a
  // level-4 one with skill 2. The last column holds two distinct stored type values.
  DataTD& decorations =
      tables.add("accessorydata",
                 {{"id", "INT"}, {"_SlotLevelAcc", "INT"}, {"skill_id", "[]INT"}, {"_AccessoryType", "INT"}},
                 {{I(11), I(1), L({1, 0}), I(-1638455296)},
                  {I(13), I(3), L({1, 2}), I(1842954880)},
                  {I(14), I(4), L({2, 0}), I(1842954880)}});
  DataTD& skills = tables.add("skillcommondata", {{"id", "INT"}, {"_skillCategory", "INT"}},
                              {{I(1), I(0)}, {I(2), I(1)}, {I(3), I(1)}});
};

TEST_F(SkillDecorations, SkillFilters) {
  const ListRows rows = rowsOf(skills);
  SkillSlotsFilter slots;
  // Values are a comparison index and a level, matched against each linked decoration's
  // _SlotLevelAcc. A skill is kept when any decoration passes, and it appears once. Skill 3 has no
  // decorations, so it passes no comparison.
  EXPECT_EQ(kept(slots, {0, 2}, rows), (Ids{1}));  // "<=" 2 once, though two decorations fit
  // ">=" 3 keeps skill 1 through its level-3 decoration and skill 2 through its level-4 one.
  EXPECT_EQ(kept(slots, {2, 3}, rows), (Ids{1, 2}));
  EXPECT_EQ(kept(slots, {1, 4}, rows), (Ids{2}));

  // Value 0 keeps skills with a two-skill decoration (skill 1 via 13), 1 keeps skills whose
  // decorations all carry one skill (skill 2), and 2 keeps skills with no decoration (skill 3).
  SkillMixDecorFilter mix;
  EXPECT_EQ(kept(mix, {0}, rows), (Ids{1}));
  EXPECT_EQ(kept(mix, {1}, rows), (Ids{2}));
  EXPECT_EQ(kept(mix, {2}, rows), (Ids{3}));

  SkillTypeFilter type;
  EXPECT_EQ(kept(type, {1}, rows), (Ids{2, 3}));
}

TEST_F(SkillDecorations, DecorationFilters) {
  const ListRows rows = rowsOf(decorations);
  DecorSlotFilter slot;
  // Value 2 keeps only the level-3 decoration, neither level 1 nor level 4.
  EXPECT_EQ(kept(slot, {2}, rows), (Ids{13}));
  DecorTypeFilter type;
  // An empty choice keeps every decoration. 0 keeps the one stored with -1638455296, and 1 keeps
  // the two stored with 1842954880.
  EXPECT_EQ(kept(type, {}, rows), (Ids{11, 13, 14}));
  EXPECT_EQ(kept(type, {0}, rows), (Ids{11}));
  EXPECT_EQ(kept(type, {1}, rows), (Ids{13, 14}));
}

}  // namespace
