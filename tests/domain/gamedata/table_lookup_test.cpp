/*
 * Checks how the game-data cache finds tables and rows. Table rows are looked up by name, and a
 * sub type takes the place of the name. A weapon id is routed to the table of its weapon type. An
 * id lookup either throws or returns null, and it reports a missing row on the console but an
 * unloaded table in the log. A tree table's rows stay findable by id after the tree sort reorders
 * them. Each test loads its tables through a GameTables holder and reads them back through the
 * static Cache calls.
 */
#include <gtest/gtest.h>

#include "base/sdk/core/errors.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/weapon_tree_cache.h"
#include "domain/gamedata/weapon_type.h"
#include "game_tables.h"
#include "support/console_capture.h"

namespace {

// The first id of the bow type. The routing cases below show that every id from here up to
// firstWeaponId(14) - 1 goes to the "bow" table.
const std::int64_t kBow = firstWeaponId(weaponTypeIndex(WeaponType::bow));

std::vector<TdColumn> weaponColumns() {
  return {{"id", "INT"}, {"_Name", "STR"}};
}

// Seven columns, matching the seven values each tree row gives below. The row and col cells are
// what the tree sort orders by.
std::vector<TdColumn> treeColumns() {
  return {{"id", "INT"},
          {"udid", "INT"},
          {"hasei_from_id", "INT"},
          {"hasei_to_ids", "[]INT"},
          {"series_id", "INT"},
          {"row", "INT"},
          {"col", "INT"}};
}

// The addresses are compared, not the contents: the cache hands out the loaded table's own row
// list, and asking twice gives the same object.
TEST(TableLookup, RowsAreTheTablesOwnListCachedByName) {
  GameTables data;
  DataTD& tree =
      data.add("longswordtree", treeColumns(), {{I(1), I(50331648), I(0), L({}), I(7), I(0), I(0)}});
  const TableRows& first = Cache::getTableRows("longswordtree");
  EXPECT_EQ(&first, &Cache::getTableRows("longswordtree"));
  EXPECT_EQ(&first, &tree.rows());
  EXPECT_EQ(rowIds(first), std::vector<std::int64_t>{1});
}

// An unloaded name gives an empty list each time without adding a cache entry. That is why the
// table added afterwards is seen. getTable, unlike getTableRows, throws RangeError for a table
// that is not loaded.
TEST(TableLookup, AnUnloadedTableIsEmptyUntilItIsLoaded) {
  GameTables data;
  EXPECT_TRUE(Cache::getTableRows("itemdata").empty());
  EXPECT_TRUE(Cache::getTableRows("itemdata").empty());
  EXPECT_EQ(Cache::tables.count("itemdata"), 0u);
  data.add("itemdata", {{"id", "INT"}}, {{I(5)}, {I(6)}});
  EXPECT_EQ(rowIds(Cache::getTableRows("itemdata")), (std::vector<std::int64_t>{5, 6}));
  EXPECT_THROW(Cache::getTable("monsters"), RangeError);
  EXPECT_EQ(Cache::getTable("itemdata").size(), 2u);
}

// The rows come back under the sub type's name "bow", and nothing is cached under "weapons".
TEST(TableLookup, SubTypeReplacesTheNameAndIsTheCacheKey) {
  GameTables data;
  DataTD& bow = data.add("bow", weaponColumns(), {{I(kBow), S("b")}});
  const TableRows& rows = Cache::getTableRows("weapons", "bow");
  EXPECT_EQ(&rows, &bow.rows());
  EXPECT_EQ(Cache::tables.count("bow"), 1u);
  EXPECT_EQ(Cache::tables.count("weapons"), 0u);
  // No sub type means the name itself.
  EXPECT_TRUE(Cache::getTableRows("weapons", std::nullopt).empty());
}

// An id is routed only when the name is "weapons" and the id's type lies between 0 and 13. Type
// -1, type 14 and id 0 stay in "weapons". Names other than "weapons", such as "armordata" or
// "bow", are never rerouted, whatever the id.
TEST(TableLookup, WeaponIdsRouteToTheirTypesTable) {
  struct Case {
    std::string_view name;
    std::int64_t id;
    std::string_view table;
  };
  const Case cases[] = {
      {"weapons", 50331648, "longsword"},
      {"weapons", kBow, "bow"},
      {"weapons", firstWeaponId(14) - 1, "bow"},
      {"weapons", firstWeaponId(-1), "weapons"},  // type −1
      {"weapons", firstWeaponId(14), "weapons"},  // type 14
      {"weapons", 0, "weapons"},
      {"armordata", 50331648, "armordata"},
      {"bow", 50331648, "bow"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cache::findSubTypeName(c.name, c.id), c.table) << c.name << " " << c.id;
  }
  // findMainTypeName maps a weapon type's table name back to "weapons" and returns any other name
  // unchanged.
  EXPECT_EQ(Cache::findMainTypeName("heavybowgun"), "weapons");
  EXPECT_EQ(Cache::findMainTypeName("longsword"), "weapons");
  for (std::string_view same : {"weapons", "armordata", "longswordtree"}) {
    EXPECT_EQ(Cache::findMainTypeName(same), same);
  }
  EXPECT_EQ(toString(WeaponType::bow), "WeaponType.bow");
  EXPECT_EQ(weaponTypeName(11), "lightbowgun");
  EXPECT_EQ(weaponTypeFromName("tachi"), WeaponType::tachi);
  EXPECT_EQ(weaponTypeFromName("weapons"), std::nullopt);
  EXPECT_THROW(weaponTypeName(14), RangeError);
}

// ConsoleLines and LogLines collect what is printed and logged while they live. The checks
// therefore show which lookup reports through which channel.
TEST(TableLookup, IdLookupsFindTheRowOrReportWhatIsMissing) {
  GameTables data;
  DataTD& bow = data.add("bow", weaponColumns(), {{I(kBow), S("a")}, {I(kBow + 1), S("b")}});
  ConsoleLines console;
  LogLines log;

  // A "weapons" lookup lands in the bow table through the id's type, so &bow[1] is the exact row
  // returned.
  EXPECT_EQ(&Cache::getTableRowByID("weapons", kBow + 1), &bow[1]);
  EXPECT_EQ(Cache::getTableRowByIDSafely("weapons", kBow + 1), &bow[1]);
  // The safe lookup returns null for a missing row of a loaded table and reports nothing.
  EXPECT_EQ(Cache::getTableRowByIDSafely("weapons", kBow + 9), nullptr);
  EXPECT_EQ(Cache::getTableRowByIDSafely("bow", 77), nullptr);
  EXPECT_TRUE(console.lines.empty());
  EXPECT_TRUE(log.records.empty());

  // The throwing lookup adds one console line naming the routed table and the id, and nothing in
  // the log.
  EXPECT_THROW(Cache::getTableRowByID("weapons", kBow + 9), RangeError);
  EXPECT_EQ(console.lines, std::vector<std::string>{"[Table] 无法找到bow " + std::to_string(kBow + 9)});
  EXPECT_TRUE(log.records.empty());

  // A table that is not loaded: SEVERE from both lookups, then an error or null.
  EXPECT_THROW(Cache::getTableRowByID("weapons", 50331648), RangeError);
  EXPECT_EQ(Cache::getTableRowByIDSafely("armordata", 1), nullptr);
  EXPECT_EQ(log.records, (std::vector<std::string>{"SEVERE 无法打开数据表格: longsword",
                                                   "SEVERE 无法打开数据表格: armordata"}));
  // The console still holds only the earlier line, so an unloaded table is reported only in the
  // log.
  EXPECT_EQ(console.lines.size(), 1u);
}

// The stored order is rows 10 (1,1), 11 (0,0) and 12 (0,3). Sorting by row, then column, gives 11,
// 12, 10.
TEST(TableLookup, IdLookupsInATreeTableHitTheRightRowsAfterTheTreeSort) {
  GameTables data;
  // Stored out of grid order; the tree load sorts the table's rows by row, then column.
  DataTD& tree = data.add("longswordtree", treeColumns(),
                          {{I(10), I(50331650), I(50331648), L({}), I(1), I(1), I(1)},
                           {I(11), I(50331648), I(0), L({50331650}), I(1), I(0), I(0)},
                           {I(12), I(50331649), I(0), L({}), I(1), I(0), I(3)}});
  const TableRows& rows = Cache::getTableRows("longswordtree");
  ConsoleLines console;
  // This call performs the tree sort and prints nothing on the console for this tree.
  Cache::rebuildHaseiData();
  EXPECT_TRUE(console.lines.empty());
  EXPECT_EQ(rowIds(rows), (std::vector<std::int64_t>{11, 12, 10}));
  // The sort reorders the table's own list in place: the reference taken before still shows the
  // new order.
  EXPECT_EQ(&rows, &Cache::getTableRows("longswordtree"));
  // Each id must still reach its own row after the positions changed, so the id lookup cannot
  // depend on the stored order.
  for (std::int64_t id : {10, 11, 12}) {
    const DataTDRow& row = Cache::getTableRowByID("longswordtree", id);
    EXPECT_EQ(std::get<std::int64_t>(row.values[0]), id);
    EXPECT_EQ(&row, &tree.getRowByID(id));
  }
}

}  // namespace
