// One declared relation between game tables: columns of a source table that hold ids (or lists
// of ids) of rows of target tables.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

class DataTD;

// Finds a loaded table by its load id (table name + ".td"); null when nothing is loaded under it.
// The data-set loader's load cache supplies it; tests pass a map.
using TdTableLookup = std::function<DataTD*(std::string_view id)>;

struct TDTargetTable {
  std::string name;  // target table name, without ".td"
  DataTD* table = nullptr;
};

class TDRelation {
 public:
  // Builds the relation from the tables found through `lookup`. A missing source table, target
  // table or source column is logged at SEVERE through the "Dizezo" logger and left out; a
  // relation left without targets counts towards the "data incomplete" warning when linked.
  TDRelation(std::string sourceName, const std::vector<std::pair<std::string, std::string>>& columnTargets,
             const TdTableLookup& lookup);

  std::string sourceName;
  // Source column index → target table, in the order the columns were given.
  std::vector<std::pair<int, TDTargetTable>> targets;
};
