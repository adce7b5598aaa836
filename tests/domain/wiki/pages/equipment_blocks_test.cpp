// The shared blocks of the detail pages over small in-memory tables: the gear skill entries, the
// crafting of a recipe row, the related talismans, and the related weapons per type.
#include <gtest/gtest.h>

#include "domain/gamedata/amulet_row.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/game_tables.h"
#include "domain/wiki/pages/blocks/crafting_model.h"
#include "domain/wiki/pages/blocks/gear_skill_entries.h"
#include "domain/wiki/pages/blocks/related_weapons.h"
#include "domain/wiki/pages/equipment/related_talismans.h"

namespace {

class EquipmentBlocks : public ::testing::Test {
 protected:
  // Looks a row up through Cache by table and id and dereferences the result, so the id must exist
  // in a table added by the test.
  const DataTDRow& row(std::string_view table, std::int64_t id) {
    return *Cache::getTableRowByIDSafely(table, id);
  }
  // Tables added to data are the ones the Cache lookups in these tests read.
  GameTables data;
};

TEST_F(EquipmentBlocks, GearSkillEntriesKeepTheNonZeroIdsInIndexOrder) {
  data.add("armordata", {{"id", "INT"}, {"skill_id", "[]INT"}, {"_SkillLevel", "[]INT"}},
           {{I(1), L({0, 0, 0, 0, 0, 0, 0}), L({0, 0, 0, 0, 0, 0, 0})},
            {I(2), L({5, 0, 12, 0, 0, 0, 40}), L({1, 0, 2, 0, 0, 0, 3})},
            {I(3), L({12, 40}), L({1, 2})}});
  data.add("amuletdata", {{"id", "INT"}, {"skill_id", "[]INT"}, {"_SkillLevel", "[]INT"}},
           {{I(1), L({0, 12, 0}), L({0, 2, 0})}});
  data.add("accessorydata", {{"id", "INT"}, {"skill_id", "[]INT"}, {"_SkillLevel", "[]INT"}},
           {{I(1), L({12, 0}), L({3, 0})}, {I(2), L({0, 0}), L({0, 0})}});
  using Entries = std::vector<GearSkillEntry>;
  // Seven zero ids: the page shows "none".
  EXPECT_EQ(gearSkillEntries(row("armordata", 1), 7, &ArmorRow::skillId, &ArmorRow::skillLevel), Entries{});
  // Ids 5, 0, 12, 0, 0, 0, 40 with levels 1, 0, 2, 0, 0, 0, 3. Zero ids are dropped and each kept
  // id pairs with the level at its own index, giving (5,1), (12,2), (40,3).
  EXPECT_EQ(gearSkillEntries(row("armordata", 2), 7, &ArmorRow::skillId, &ArmorRow::skillLevel),
            (Entries{{5, 1}, {12, 2}, {40, 3}}));
  // A list shorter than the count ends where it ends.
  EXPECT_EQ(gearSkillEntries(row("armordata", 3), 7, &ArmorRow::skillId, &ArmorRow::skillLevel),
            (Entries{{12, 1}, {40, 2}}));
  // The count passed matches each table's list length: 7 for armour, 3 for talismans, 2 for
  // decorations.
  EXPECT_EQ(gearSkillEntries(row("amuletdata", 1), 3, &AmuletRow::skillId, &AmuletRow::skillLevel),
            (Entries{{12, 2}}));
  EXPECT_EQ(gearSkillEntries(row("accessorydata", 1), 2, &DecorRow::skillId, &DecorRow::skillLevel),
            (Entries{{12, 3}}));
  EXPECT_EQ(gearSkillEntries(row("accessorydata", 2), 2, &DecorRow::skillId, &DecorRow::skillLevel),
            Entries{});
}

TEST_F(EquipmentBlocks, CraftingComesFromTheFirstRecipeRowWithAFirstItem) {
  // Recipe columns: item ids and counts as parallel lists, plus three unlock ids.
  const std::vector<TdColumn> recipe = {{"id", "INT"},
                                        {"item_ids", "[]INT"},
                                        {"_ItemNum", "[]INT"},
                                        {"unlock_item_id", "INT"},
                                        {"unlock_mon_id", "INT"},
                                        {"unlock_quest_id", "INT"}};
  // Five talismans; talisman 5 has no recipe row with its id.
  data.add("amuletdata", {{"id", "INT"}}, {{I(1)}, {I(2)}, {I(3)}, {I(4)}, {I(5)}});
  data.add("amuletrecipedata", recipe,
           {{I(1), L({101, 102, 0, 0}), L({2, 5, 0, 0}), I(0), I(0), I(0)},
            {I(2), L({101, 0, 0, 103}), L({1, 0, 0, 4}), I(104), I(0), I(90)},
            {I(3), L({0, 102, 0, 0}), L({0, 1, 0, 0}), I(0), I(0), I(0)},
            {I(4), L({101}), L({}), I(0), I(7), I(0)}});
  // Called after both tables are added and before any craftingOf, so recipe rows can be found from
  // talisman rows.
  Cache::preloadRelations();

  // Recipe 1: items 101 and 102 with counts 2 and 5. The zero ids after them are dropped and all
  // unlock ids are 0.
  const std::optional<CraftingModel> plain = craftingOf(row("amuletdata", 1), "amuletrecipedata");
  ASSERT_TRUE(plain.has_value());
  EXPECT_FALSE(plain->hasUnlock());
  EXPECT_EQ(plain->materials, (std::vector<CraftMaterial>{{101, 2}, {102, 5}}));

  // Recipe 2: item 103 at index 3 is kept despite the zeros before it, with count 4. The unlock
  // item is 104 and the unlock quest is 90.
  const std::optional<CraftingModel> unlocked = craftingOf(row("amuletdata", 2), "amuletrecipedata");
  ASSERT_TRUE(unlocked.has_value());
  EXPECT_TRUE(unlocked->hasUnlock());
  EXPECT_EQ(unlocked->unlockItemId, 104);
  EXPECT_EQ(unlocked->unlockQuestId, 90);
  EXPECT_EQ(unlocked->materials, (std::vector<CraftMaterial>{{101, 1}, {103, 4}}));

  // A first item id of 0, or no recipe row at all: no crafting group.
  EXPECT_FALSE(craftingOf(row("amuletdata", 3), "amuletrecipedata").has_value());
  // No crafting for a talisman without a recipe row, for a recipe table name other than the
  // talisman's, or for a null row.
  EXPECT_FALSE(craftingOf(row("amuletdata", 5), "amuletrecipedata").has_value());
  EXPECT_FALSE(craftingOf(row("amuletdata", 1), "armorrecipedata").has_value());
  EXPECT_FALSE(craftingOf(nullptr).has_value());
  // Counts missing from a short list read as 0.
  const std::optional<CraftingModel> uncounted = craftingOf(row("amuletdata", 4), "amuletrecipedata");
  ASSERT_TRUE(uncounted.has_value());
  // Recipe 4's count list is empty, so item 101 gets count 0; only its unlock monster id 7 is set.
  EXPECT_EQ(uncounted->materials, (std::vector<CraftMaterial>{{101, 0}}));
  EXPECT_EQ(uncounted->unlockMonsterId, 7);
}

TEST_F(EquipmentBlocks, RelatedTalismansAreOfTheSameKindInTableOrderWithoutSelf) {
  // Types: 5 → 2, 3 → 1, 9 → 2, 1 → 2, 4 → 7.
  data.add("amuletdata", {{"id", "INT"}, {"_AmuletType", "INT"}},
           {{I(5), I(2)}, {I(3), I(1)}, {I(9), I(2)}, {I(1), I(2)}, {I(4), I(7)}});
  const TableRows& table = Cache::getTableRows("amuletdata");
  // For 9, the type-2 rows in table order without itself are 5 and 1; for 5, they are 9 and 1.
  EXPECT_EQ(relatedTalismans(table, row("amuletdata", 9)), (std::vector<std::int64_t>{5, 1}));
  EXPECT_EQ(relatedTalismans(table, row("amuletdata", 5)), (std::vector<std::int64_t>{9, 1}));
  // The only one of its kind.
  EXPECT_TRUE(relatedTalismans(table, row("amuletdata", 4)).empty());
}

TEST(RelatedWeapons, EachWeaponCountsOncePerTypeAndOnlyTheSelectedTypeIsListed) {
  const int bow = weaponTypeIndex(WeaponType::bow);
  const int lance = weaponTypeIndex(WeaponType::lance);
  RelatedWeaponRows rows;
  // Bow id +1 appears twice, with "x2" then "x9"; the map is indexed by weapon type.
  rows[bow] = {{firstWeaponId(bow) + 1, "x2"}, {firstWeaponId(bow) + 2, ""}, {firstWeaponId(bow) + 1, "x9"}};
  rows[lance] = {{firstWeaponId(lance) + 4, ""}};

  // Counts are distinct ids per type across all types: bow 2, lance 1, long sword 0, total 3.
  const RelatedWeaponsModel bows = relatedWeapons(rows, bow);
  EXPECT_EQ(bows.counts[bow], 2);
  EXPECT_EQ(bows.counts[lance], 1);
  EXPECT_EQ(bows.counts[0], 0);
  EXPECT_EQ(bows.total(), 3);
  // The bows once each in relation order, the first value kept.
  EXPECT_EQ(bows.listed,
            (std::vector<RelatedWeapon>{{firstWeaponId(bow) + 1, "x2"}, {firstWeaponId(bow) + 2, ""}}));

  // Type 0 has no rows, so nothing is listed, but counts still cover every type.
  const RelatedWeaponsModel none = relatedWeapons(rows, 0);
  EXPECT_TRUE(none.listed.empty());
  EXPECT_EQ(none.counts, bows.counts);
  // An empty relation gives a total of 0.
  EXPECT_EQ(relatedWeapons({}, bow).total(), 0);
}

TEST(RelatedWeapons, RowsComeFromTheRelationsNamedAfterEachType) {
  GameTables data;
  const std::int64_t bow = firstWeaponId(weaponTypeIndex(WeaponType::bow));
  const std::int64_t longsword = firstWeaponId(0);
  data.add("skillcommondata", {{"id", "INT"}}, {{I(12)}});
  // Bow +1 lists skill 12 and bow +2 does not; long sword +3 lists it twice.
  data.add("bow", {{"id", "INT"}, {"skill_id", "[]INT"}},
           {{I(bow + 1), L({12, 0})}, {I(bow + 2), L({0, 0})}});
  data.add("longsword", {{"id", "INT"}, {"skill_id", "[]INT"}}, {{I(longsword + 3), L({12, 12})}});
  Cache::preloadRelations();
  // Collects, per weapon type, the rows of the table named after that type that relate to skill
  // 12.
  const RelatedWeaponRows rows = relatedWeaponRows(*Cache::getTableRowByIDSafely("skillcommondata", 12));
  EXPECT_EQ(rows[weaponTypeIndex(WeaponType::bow)], (std::vector<RelatedWeapon>{{bow + 1, ""}}));
  // Listed twice by the relation, counted once.
  EXPECT_EQ(rows[0].size(), 2u);
  EXPECT_EQ(relatedWeapons(rows, 0).counts[0], 1);
  // Types with no table added, such as lance, give an empty list.
  EXPECT_TRUE(rows[weaponTypeIndex(WeaponType::lance)].empty());
}

}  // namespace
