/*
 * Checks how WeaponTreeCache::loadCache turns per-weapon-type tree tables into grids of cells,
 * lists of series ids per type and a map from weapon id to grid position. Each test fills its own
 * GameTables through addTree, calls loadCache and reads the cache's static members. Parent-child
 * connectors are checked as the "left/around" text of each cell on the path between the two. Bad
 * layouts must throw RangeError and wrong column kinds TypeError, with whatever was built before
 * the error left in place.
 */
#include <gtest/gtest.h>

#include "base/sdk/core/errors.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/weapon_tree_cache.h"
#include "domain/gamedata/weapon_type.h"
#include "game_tables.h"
#include "support/console_capture.h"

namespace {

// One tree entry: the weapon's udid, its parent's udid or 0 for a root, its series, and its grid
// row and column.
struct TreeRow {
  std::int64_t udid;
  std::int64_t parent;
  std::int64_t series;
  std::int64_t row;
  std::int64_t col;
};

// Weapon n of a type: the type's first id + n.
std::int64_t W(WeaponType type, std::int64_t n) {
  return firstWeaponId(weaponTypeIndex(type)) + n;
}

// Row ids count from 1 in the given order, and the child-list column is always an empty list, so
// connectors in these tests come from each row's parent.
void addTree(GameTables& data, WeaponType type, const std::vector<TreeRow>& treeRows) {
  std::vector<std::vector<TdValue>> rows;
  std::int64_t id = 1;
  for (const TreeRow& r : treeRows) {
    rows.push_back({I(id++), I(r.udid), I(r.parent), L({}), I(r.series), I(r.row), I(r.col)});
  }
  data.add(std::string(weaponTypeName(type)) + "tree",
           {{"id", "INT"},
            {"udid", "INT"},
            {"hasei_from_id", "INT"},
            {"hasei_to_ids", "[]INT"},
            {"series_id", "INT"},
            {"row", "INT"},
            {"col", "INT"}},
           rows);
}

// .at on every level makes a missing type, row or column throw instead of reading outside the
// grid.
const WeaponTreeGrid& cell(WeaponType type, std::size_t row, std::size_t col) {
  return WeaponTreeCache::weaponTreeGrids.at(static_cast<std::size_t>(weaponTypeIndex(type))).at(row).at(col);
}

// "left/around" of a cell, "-" for none: "23/2".
std::string texts(WeaponType type, std::size_t row, std::size_t col) {
  const WeaponTreeGrid& c = cell(type, row, col);
  return c.getLeft().value_or("-") + "/" + c.getAround().value_or("-");
}

TEST(WeaponTree, ConnectorsRunFromTheParentToEachChild) {
  GameTables data;
  const WeaponType ls = WeaponType::longsword;
  // Four separate parent-child pairs on one grid, each in its own rows (a root in between keeps
  // the rows without gaps).
  addTree(data, ls,
          {
              // Same row, one column right.
              {W(ls, 1), 0, 10, 0, 0},
              {W(ls, 2), W(ls, 1), 10, 0, 1},
              // Same row, three columns right.
              {W(ls, 3), 0, 11, 1, 0},
              {W(ls, 4), W(ls, 3), 11, 1, 3},
              // Two rows below, one column right.
              {W(ls, 5), 0, 12, 2, 0},
              {W(ls, 6), 0, 13, 3, 8},
              {W(ls, 7), W(ls, 5), 14, 4, 1},
              // Two rows below, three columns right.
              {W(ls, 8), 0, 15, 5, 0},
              {W(ls, 9), 0, 16, 6, 9},
              {W(ls, 10), W(ls, 8), 17, 7, 3},
          });
  WeaponTreeCache::loadCache();

  // Parent (0,0), child (0,1): the child's cell reads 23/2, and the parent's cell reads -/3, as
  // each parent with a child does here.
  EXPECT_EQ(texts(ls, 0, 1), "23/2");
  EXPECT_EQ(texts(ls, 0, 0), "-/3");

  // Parent (1,0), child (1,3): the two cells passed over read 23/23.
  EXPECT_EQ(texts(ls, 1, 1), "23/23");
  EXPECT_EQ(texts(ls, 1, 2), "23/23");
  EXPECT_EQ(texts(ls, 1, 3), "23/2");
  EXPECT_EQ(texts(ls, 1, 0), "-/3");

  // Parent (2,0), child (4,1): the run keeps to column 1, one right of the parent, reading 24/- on
  // the parent's row, 14/- between and 13/2 on the child's row.
  EXPECT_EQ(texts(ls, 4, 1), "13/2");
  EXPECT_EQ(texts(ls, 3, 1), "14/-");
  EXPECT_EQ(texts(ls, 2, 1), "24/-");
  EXPECT_EQ(texts(ls, 2, 0), "-/3");

  // Parent (5,0), child (7,3): the same run down column 1, which then goes right along the child's
  // row, so (7,1) reads 13/23.
  EXPECT_EQ(texts(ls, 5, 1), "24/-");
  EXPECT_EQ(texts(ls, 6, 1), "14/-");
  EXPECT_EQ(texts(ls, 7, 1), "13/23");
  EXPECT_EQ(texts(ls, 7, 2), "23/23");
  EXPECT_EQ(texts(ls, 7, 3), "23/2");

  // Roots set nothing by themselves; empty cells stay empty.
  EXPECT_EQ(texts(ls, 3, 8), "-/-");
  EXPECT_EQ(cell(ls, 3, 8).weaponId, W(ls, 6));
  EXPECT_EQ(texts(ls, 0, 5), "-/-");
  EXPECT_EQ(cell(ls, 0, 5).weaponId, 0);
  EXPECT_EQ(cell(ls, 0, 5).parentId, 0);
  EXPECT_EQ(cell(ls, 0, 5).row, 0);
  EXPECT_EQ(cell(ls, 0, 5).col, 5);
  EXPECT_EQ(cell(ls, 4, 1).parentId, W(ls, 5));
}

TEST(WeaponTree, SeriesCoordinatesAndRepeatedLoads) {
  GameTables data;
  const WeaponType bow = WeaponType::bow;
  // Stored out of order: the leftmost weapon of a row gives the row's series.
  addTree(data, bow,
          {
              {W(bow, 3), W(bow, 1), 21, 1, 4},
              {W(bow, 2), W(bow, 1), 20, 0, 2},
              {W(bow, 1), 0, 20, 0, 0},
              {W(bow, 4), 0, 22, 1, 1},
          });
  addTree(data, WeaponType::tachi, {{W(WeaponType::tachi, 1), 0, 30, 0, 6}});
  WeaponTreeCache::loadCache();

  // One grid per weapon type index; index 0 has no table in this test and stays empty.
  ASSERT_EQ(WeaponTreeCache::weaponTreeGrids.size(), 14u);
  // Row 1's series is 22, from W(bow, 4) at column 1, not 21 from W(bow, 3) at column 4, although
  // W(bow, 3) is stored first.
  EXPECT_EQ(WeaponTreeCache::weaponTreeGroupIds[13], (std::vector<std::int64_t>{20, 22}));
  EXPECT_EQ(WeaponTreeCache::weaponTreeGroupIds[1], std::vector<std::int64_t>{30});
  EXPECT_TRUE(WeaponTreeCache::weaponTreeGrids[0].empty());
  // Every coordinate points back to the cell holding that weapon; the five entries are the four
  // bow weapons and the tachi, roots included.
  for (const auto& [id, at] : WeaponTreeCache::weaponCoordinates) {
    const int type = weaponTypeIndexOfId(id);
    const WeaponTreeGrid& c = WeaponTreeCache::weaponTreeGrids[static_cast<std::size_t>(type)]
                                  .at(static_cast<std::size_t>(at[0]))
                                  .at(static_cast<std::size_t>(at[1]));
    EXPECT_EQ(c.weaponId, id);
  }
  EXPECT_EQ(WeaponTreeCache::weaponCoordinates.at(W(bow, 3)), (std::array<std::int64_t, 2>{1, 4}));
  EXPECT_EQ(WeaponTreeCache::weaponCoordinates.size(), 5u);

  const auto grids = WeaponTreeCache::weaponTreeGrids;
  const auto series = WeaponTreeCache::weaponTreeGroupIds;
  const auto coordinates = WeaponTreeCache::weaponCoordinates;
  // Loading again from the same tables gives equal grids, series and coordinates, so a reload
  // replaces the cache rather than adding to it.
  WeaponTreeCache::loadCache();
  EXPECT_EQ(WeaponTreeCache::weaponTreeGrids, grids);
  EXPECT_EQ(WeaponTreeCache::weaponTreeGroupIds, series);
  EXPECT_EQ(WeaponTreeCache::weaponCoordinates, coordinates);
}

TEST(WeaponTree, BadDataRaisesAnErrorAndKeepsWhatWasBuilt) {
  const WeaponType ls = WeaponType::longsword;
  const WeaponType tachi = WeaponType::tachi;
  struct Case {
    std::string what;
    std::vector<TreeRow> tachiRows;
    std::size_t tachiRowsBuilt;  // grid rows of the faulty type built before the error
    std::size_t typesBuilt;
  };
  // Column 10 and a gap from row 0 to row 2 fail after one tachi row is built, column -1 and a
  // first row of 1 before any; these layout errors stop the build with two grids made, while an
  // unknown parent fails only after all 14.
  const std::vector<Case> cases = {
      {"column 10", {{W(tachi, 1), 0, 1, 0, 0}, {W(tachi, 2), 0, 1, 1, 10}}, 1, 2},
      {"column -1", {{W(tachi, 1), 0, 1, 0, -1}}, 0, 2},
      {"row gap", {{W(tachi, 1), 0, 1, 0, 0}, {W(tachi, 2), 0, 1, 2, 0}}, 1, 2},
      {"first row 1", {{W(tachi, 1), 0, 1, 1, 0}}, 0, 2},
      {"unknown parent", {{W(tachi, 1), 0, 1, 0, 0}, {W(tachi, 2), 999, 1, 0, 1}}, 1, 14},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameTables data;
    addTree(data, ls, {{W(ls, 1), 0, 1, 0, 0}, {W(ls, 2), W(ls, 1), 1, 0, 1}});
    addTree(data, tachi, c.tachiRows);
    ConsoleLines console;
    EXPECT_THROW(WeaponTreeCache::loadCache(), RangeError);
    Cache::rebuildHaseiData();
    // Exactly one console line is expected across the failed load and the rebuild call.
    ASSERT_EQ(console.lines.size(), 1u);
    ASSERT_EQ(WeaponTreeCache::weaponTreeGrids.size(), c.typesBuilt);
    EXPECT_EQ(WeaponTreeCache::weaponTreeGrids[1].size(), c.tachiRowsBuilt);
    EXPECT_EQ(cell(ls, 0, 1).weaponId, W(ls, 2));
    // The longsword connector comes before the faulty tachi row in the connector pass.
    if (c.typesBuilt == 14) {
      EXPECT_EQ(texts(ls, 0, 1), "23/2");
    }
  }
}

TEST(WeaponTree, CellsOfTheWrongKindRaiseTheTypeError) {
  GameTables data;
  data.add("longswordtree",
           {{"id", "INT"},
            {"udid", "INT"},
            {"hasei_from_id", "INT"},
            {"hasei_to_ids", "STR"},
            {"series_id", "INT"},
            {"row", "INT"},
            {"col", "INT"}},
           {{I(1), I(W(WeaponType::longsword, 1)), I(0), S("x"), I(1), I(0), I(0)}});
  EXPECT_THROW(WeaponTreeCache::loadCache(), TypeError);
  data.add("longswordtree", {{"id", "INT"}, {"udid", "INT"}, {"row", "STR"}, {"col", "INT"}},
           {{I(1), I(2), S("0"), I(0)}, {I(2), I(3), S("1"), I(0)}});
  // The check after the throw shows that loadCache refilled the emptied Cache::tables with the new
  // longswordtree table, whose row column holds text.
  Cache::tables = {};
  EXPECT_THROW(WeaponTreeCache::loadCache(), TypeError);
  // The failed sort left the table's rows as they were.
  EXPECT_EQ(rowIds(*Cache::tables.at("longswordtree")), (std::vector<std::int64_t>{1, 2}));
}

}  // namespace
