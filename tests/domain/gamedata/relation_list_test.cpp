/*
 * Checks that Cache::preloadRelations links rows both ways across the tables that
 * Cache::relationList names. SetUp routes each data-incomplete warning into warnings, and TearDown
 * restores the earlier hook and empties the load cache. addMinimalTables builds one small table
 * for every source and target so preloading finds all of them. Each test then re-adds the tables
 * it looks at with data.add, preloads, and reads relatedIds in both directions. The tests cover
 * list order, a table that is removed, and a generated set, which is skipped when loadSmallSet
 * cannot provide it.
 */
#include <gtest/gtest.h>

#include <set>

#include "base/sdk/formats/td_op.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/weapon_type.h"
#include "game_tables.h"
#include "generated_set.h"
#include "support/console_capture.h"

namespace {

// "skill_id" and any column ending in "_ids" hold id lists, so "item_ids" becomes "[]INT" while
// "item_id" stays "INT"; addMinimalTables types every relation column by this test.
bool isListColumn(std::string_view column) {
  return column == "skill_id" || column.ends_with("_ids");
}

// Every table the relations name, each with an id column, the columns it links from and one
// row that links nowhere. Tests then replace the tables they look at.
class RelationList : public ::testing::Test {
 protected:
  void SetUp() override {
    // Only the warning key is kept, so tests compare keys alone; the hook this replaces is kept in
    // previousHook_ for TearDown.
    previousHook_ = TdOp::setDataIncompleteHook(
        [this](const std::string& key, const std::string&) { warnings.push_back(key); });
  }
  void TearDown() override {
    TdOp::setDataIncompleteHook(std::move(previousHook_));
    // Emptying the load cache means a set loaded, or an entry erased, by one test is gone before
    // the next one starts.
    ConfigManager::loadCache().clear();
  }

  void addMinimalTables() {
    std::map<std::string, std::vector<TdColumn>> schemas;
    // A table's schema is created on first mention with "id" as its first column, so a table named
    // both as a source and as a target gets this one schema.
    auto ensure = [&](std::string_view table) -> std::vector<TdColumn>& {
      auto& columns = schemas[std::string(table)];
      if (columns.empty()) columns.push_back({"id", "INT"});
      return columns;
    };
    for (const Cache::RelationDef& relation : Cache::relationList()) {
      auto& columns = ensure(relation.source);
      for (const auto& [column, target] : relation.columns) {
        ensure(target);
        // Two relations from the same source may name the same column; this check keeps each
        // column once.
        const bool known =
            std::any_of(columns.begin(), columns.end(), [&](const TdColumn& c) { return c.name == column; });
        if (!known) columns.push_back({std::string(column), isListColumn(column) ? "[]INT" : "INT"});
      }
    }
    for (auto& [table, columns] : schemas) {
      std::vector<TdValue> row;
      for (const TdColumn& c : columns)
        row.push_back(c.typeWord == "INT" ? I(c.name == "id" ? 1 : 0) : L({}));
      data.add(table, columns, {row});
    }
  }

  GameTables data;
  std::vector<std::string> warnings;

 private:
  TdOp::WarningHook previousHook_;
};

// Weapon rows link forward in their list order ({4, 3} stays {4, 3}), and each skill links back to
// the weapons that name it, in row order; skill 5 is named by none and gets an empty list.
// ConsoleLines exists before preloading so it catches the closing line.
TEST_F(RelationList, WeaponSkillsLinkBothWays) {
  addMinimalTables();
  DataTD& skills = data.add("skillcommondata", {{"id", "INT"}}, {{I(3)}, {I(4)}, {I(5)}});
  DataTD& longsword = data.add("longsword", {{"id", "INT"}, {"skill_id", "[]INT"}},
                               {{I(50331648), L({4, 3})}, {I(50331649), L({3})}});
  ConsoleLines console;
  Cache::preloadRelations();
  EXPECT_EQ(relatedIds(longsword[0], "skillcommondata"), (std::vector<std::int64_t>{4, 3}));
  EXPECT_EQ(relatedIds(longsword[1], "skillcommondata"), (std::vector<std::int64_t>{3}));
  EXPECT_EQ(relatedIds(skills[0], "longsword"), (std::vector<std::int64_t>{50331648, 50331649}));
  EXPECT_EQ(relatedIds(skills[1], "longsword"), (std::vector<std::int64_t>{50331648}));
  EXPECT_EQ(relatedIds(skills[2], "longsword"), std::vector<std::int64_t>{});
  EXPECT_EQ(console.lines.back(), "所有数据关系加载完毕.");
  EXPECT_TRUE(warnings.empty());
}

TEST_F(RelationList, ARecipeItemNamedTwiceIsListedTwiceItemIdFirst) {
  addMinimalTables();
  data.add("itemdata", {{"id", "INT"}}, {{I(100)}, {I(101)}});
  DataTD& recipes = data.add("itemrecipe", {{"id", "INT"}, {"item_id", "INT"}, {"item_ids", "[]INT"}},
                             {{I(1), I(100), L({101, 100})}});
  Cache::preloadRelations();
  // The forward list holds item_id first, then each item_ids entry in order, and keeps the repeat:
  // 100, then 101 and 100.
  EXPECT_EQ(relatedIds(recipes[0], "itemdata"), (std::vector<std::int64_t>{100, 101, 100}));
}

TEST_F(RelationList, ASupportShipWeaponIsFoundInItsTypesTableOnly) {
  addMinimalTables();
  // bowId is two past the first bow id, so the ship's weapon_id links only into "bow" among all
  // weapon tables, and that bow row links back to ship 1.
  const std::int64_t bowId = firstWeaponId(weaponTypeIndex(WeaponType::bow)) + 2;
  DataTD& bow = data.add("bow", {{"id", "INT"}, {"skill_id", "[]INT"}}, {{I(bowId), L({})}});
  DataTD& ship = data.add("supportshipdata", {{"id", "INT"}, {"item_id", "INT"}, {"weapon_id", "INT"}},
                          {{I(1), I(0), I(bowId)}});
  Cache::preloadRelations();
  for (WeaponType type : kWeaponTypes) {
    const auto expected =
        type == WeaponType::bow ? std::vector<std::int64_t>{bowId} : std::vector<std::int64_t>{};
    EXPECT_EQ(relatedIds(ship[0], weaponTypeName(type)), expected) << toString(type);
  }
  EXPECT_EQ(relatedIds(bow[0], "supportshipdata"), std::vector<std::int64_t>{1});
}

TEST_F(RelationList, AMissingTableLeavesTheOtherRelationsLinkedAndWarnsOnce) {
  addMinimalTables();
  // Removing this table leaves the relation that points at it without a target.
  data.remove("bowguncustomizeitemdata");
  DataTD& patterns = data.add("bowguncustomizedata", {{"id", "INT"}, {"_ItemID", "INT"}}, {{I(7), I(70)}});
  DataTD& light =
      data.add("lightbowgun", {{"id", "INT"}, {"skill_id", "[]INT"}, {"_CustomizePattern", "INT"}},
               {{I(firstWeaponId(11)), L({}), I(7)}});
  DataTD& otomoRecipes =
      data.add("otomoequiprecipe", {{"id", "INT"}, {"item_ids", "[]INT"}}, {{I(3), L({1})}});
  Cache::preloadRelations();
  // The missing table gives one warning key, not one per row.
  EXPECT_EQ(warnings, std::vector<std::string>{"loc_common_app_data_need_update"});
  EXPECT_EQ(relatedIds(light[0], "bowguncustomizedata"), std::vector<std::int64_t>{7});
  // The pattern row whose target table is gone reports {-1} instead of an id.
  EXPECT_EQ(relatedIds(patterns[0], "bowguncustomizeitemdata"), std::vector<std::int64_t>{-1});
  // The relations after the broken one are linked too.
  EXPECT_EQ(relatedIds(otomoRecipes[0], "itemdata"), std::vector<std::int64_t>{1});
}

TEST_F(RelationList, EveryRelationOfTheGeneratedSetLinks) {
  loadSmallSet();
  // loadSmallSet may skip the test when the generated set is unavailable; returning here keeps the
  // checks from running on nothing.
  if (IsSkipped()) return;
  LogLines log;
  Cache::preloadRelations();
  // Every record collected while preloading is counted, and none may start with "SEVERE".
  EXPECT_EQ(std::count_if(log.records.begin(), log.records.end(),
                          [](const std::string& r) { return r.starts_with("SEVERE"); }),
            0);
  EXPECT_TRUE(warnings.empty());
  // A weapon's skills, and the skill's weapons, both ways.
  std::size_t checked = 0;
  for (const DataTDRow* weapon : Cache::getTableRows("longsword")) {
    const TdIntList& skillIds = cellIntList(*weapon, "skill_id");
    std::vector<std::int64_t> linked;
    // Only skill ids that have a skillcommondata row are expected, kept in list order; relatedIds
    // must equal exactly that list.
    for (std::int64_t id : skillIds) {
      if (Cache::getTableRowByIDSafely("skillcommondata", id) != nullptr) linked.push_back(id);
    }
    EXPECT_EQ(relatedIds(*weapon, "skillcommondata"), linked);
    for (std::int64_t id : linked) {
      const auto back = relatedIds(Cache::getTableRowByID("skillcommondata", id), "longsword");
      EXPECT_NE(std::find(back.begin(), back.end(), rowIntId(*weapon)), back.end());
      ++checked;
    }
  }
  // Makes sure at least one link was checked, so a set without skills cannot pass.
  EXPECT_GT(checked, 0u);
}

TEST_F(RelationList, ASetWithoutBowgunCustomisationItemsLinksTheRestAndWarnsOnce) {
  loadSmallSet();
  if (IsSkipped()) return;
  // Dropping this td file from the load cache before preloading leaves its table absent, as in the
  // minimal test that removes it.
  ConfigManager::loadCache().eraseIf([](std::string_view id) { return id == "bowguncustomizeitemdata.td"; });
  Cache::preloadRelations();
  EXPECT_EQ(warnings, std::vector<std::string>{"loc_common_app_data_need_update"});
  for (std::string_view bowgun : {"lightbowgun", "heavybowgun"}) {
    for (const DataTDRow* row : Cache::getTableRows(bowgun)) {
      // The bowgun links that do not involve the missing table still exist on every row.
      EXPECT_NE(row->related("bowguncustomizedata"), nullptr);
      EXPECT_NE(row->related("skillcommondata"), nullptr);
    }
  }
  for (const DataTDRow* row : Cache::getTableRows("bowguncustomizedata")) {
    // Each customisation row has no link into the missing item table.
    EXPECT_EQ(row->related("bowguncustomizeitemdata"), nullptr);
  }
  // The otomo recipe relation comes later than the broken one and is still linked.
  for (const DataTDRow* row : Cache::getTableRows("otomoequiprecipe"))
    EXPECT_NE(row->related("itemdata"), nullptr);
}

}  // namespace
