#include "domain/gamedata/weapon_tree_cache.h"

#include <string>

#include "base/sdk/core/errors.h"
#include "base/sdk/formats/data_td.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/weapon_type.h"

std::vector<std::vector<WeaponTreeRow>> WeaponTreeCache::weaponTreeGrids;
std::vector<std::vector<std::int64_t>> WeaponTreeCache::weaponTreeGroupIds;
IdMap<std::array<std::int64_t, 2>> WeaponTreeCache::weaponCoordinates;

namespace {

struct CellPlace {
  int type;
  std::size_t row;
  std::size_t col;
};

void sortByRowThenCol(const TableRows& rows) {
  if (rows.empty()) return;
  // Every key is read before sorting: a comparison that threw half-way through the sort would
  // leave the table's own row list scrambled for every other reader.
  for (const DataTDRow* row : rows) {
    cellInt(*row, "row");
    cellInt(*row, "col");
  }
  rows.front()->td->sortRows([](const DataTDRow& a, const DataTDRow& b) {
    const std::int64_t ra = std::get<std::int64_t>(*a.getField("row"));
    const std::int64_t rb = std::get<std::int64_t>(*b.getField("row"));
    if (ra != rb) return ra < rb;
    return std::get<std::int64_t>(*a.getField("col")) < std::get<std::int64_t>(*b.getField("col"));
  });
}

}  // namespace

void WeaponTreeCache::loadCache() {
  weaponTreeGrids.clear();
  weaponTreeGroupIds.clear();
  weaponCoordinates.clear();
  // Weapon id → its cell, across all types: a parent is looked up wherever it sits.
  IdMap<CellPlace> places;

  for (int t = 0; t < kWeaponTypeCount; ++t) {
    weaponTreeGrids.emplace_back();
    weaponTreeGroupIds.emplace_back();
    const std::string table = std::string(weaponTypeName(t)) + "tree";
    const TableRows& rows = Cache::getTableRows(table);
    sortByRowThenCol(rows);

    std::vector<WeaponTreeRow>& grid = weaponTreeGrids.back();
    std::vector<std::int64_t>& series = weaponTreeGroupIds.back();
    std::int64_t previousRow = -1;
    for (const DataTDRow* treeRow : rows) {
      const std::int64_t parentId = cellInt(*treeRow, "hasei_from_id");
      cellIntList(*treeRow, "hasei_to_ids");
      const std::int64_t weaponId = cellInt(*treeRow, "udid");
      const std::int64_t seriesId = cellInt(*treeRow, "series_id");
      const std::int64_t col = cellInt(*treeRow, "col");
      const std::int64_t row = cellInt(*treeRow, "row");
      if (col < 0 || col > 9) {
        throw RangeError(table + ": weapon " + std::to_string(weaponId) + " in column " +
                         std::to_string(col) + ", outside 0-9");
      }
      if (row != previousRow) {
        // Grid rows are indexed by their row value, so the values must run 0, 1, 2, ... without gaps.
        if (row != static_cast<std::int64_t>(grid.size())) {
          throw RangeError(table + ": weapon " + std::to_string(weaponId) + " in row " + std::to_string(row) +
                           ", expected row " + std::to_string(grid.size()));
        }
        WeaponTreeRow cells;
        for (std::size_t k = 0; k < cells.size(); ++k) {
          cells[k].row = row;
          cells[k].col = static_cast<int>(k);
        }
        grid.push_back(cells);
        series.push_back(seriesId);
      }
      WeaponTreeGrid& cell = grid.back()[static_cast<std::size_t>(col)];
      weaponCoordinates[weaponId] = {row, col};
      places[weaponId] = CellPlace{t, grid.size() - 1, static_cast<std::size_t>(col)};
      cell.parentId = parentId;
      cell.weaponId = weaponId;
      previousRow = row;
    }
  }

  // Connectors: the line leaves the parent's icon to the right, turns down in the strip of the
  // column right of the parent, runs down to the child's row, turns right and runs along it into
  // the child's icon. Flags only turn on, so siblings share their common segments.
  for (int t = 0; t < kWeaponTypeCount; ++t) {
    std::vector<WeaponTreeRow>& grid = weaponTreeGrids[static_cast<std::size_t>(t)];
    for (std::size_t r = 0; r < grid.size(); ++r) {
      for (std::size_t k = 0; k < grid[r].size(); ++k) {
        WeaponTreeGrid& child = grid[r][k];
        if (child.parentId <= 0) continue;
        const auto found = places.find(child.parentId);
        if (found == places.end()) {
          throw RangeError("weapon " + std::to_string(child.weaponId) + " is upgraded from " +
                           std::to_string(child.parentId) + ", which no weapon tree holds");
        }
        const CellPlace& at = found->second;
        WeaponTreeGrid& parent = weaponTreeGrids[static_cast<std::size_t>(at.type)][at.row][at.col];

        child.left[2] = 1;
        child.around[0] = 1;
        WeaponTreeGrid* c = &child;
        // Columns strictly between the parent's right neighbour and the child.
        for (std::int64_t i = 0; i < std::int64_t{child.col} - parent.col - 1; ++i) {
          c->left[1] = 1;
          c = &grid[r][static_cast<std::size_t>(child.col - i - 1)];
          c->left[2] = 1;
          c->around[0] = 1;
          c->around[1] = 1;
        }
        // Up the column from the child's row to the parent's row. Row values equal grid-row
        // indexes (checked above), so this stays inside the grid.
        for (std::int64_t i = 0; i < child.row - parent.row; ++i) {
          c->left[0] = 1;
          c = &grid[r - static_cast<std::size_t>(i) - 1][static_cast<std::size_t>(c->col)];
          c->left[3] = 1;
        }
        c->left[1] = 1;
        parent.around[1] = 1;
      }
    }
  }
}
