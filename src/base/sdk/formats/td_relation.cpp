/*
 * Resolves a relation's source and target tables by name plus ".td" and each linking column to its
 * index in the source table; an unknown source leaves `targets` empty, and an unknown target table
 * or column drops only that pair after a severe log.
 */
#include "base/sdk/formats/td_relation.h"

#include "base/sdk/core/logger.h"
#include "base/sdk/formats/data_td.h"

TDRelation::TDRelation(std::string source,
                       const std::vector<std::pair<std::string, std::string>>& columnTargets,
                       const TdTableLookup& lookup)
    : sourceName(std::move(source)) {
  const Logger& log = Logger::get("Dizezo");
  DataTD* sourceTable = lookup(sourceName + ".td");
  if (sourceTable == nullptr) {
    log.severe("Source Table not found! [" + sourceName + "]");
    return;
  }
  for (const auto& [column, targetName] : columnTargets) {
    DataTD* target = lookup(targetName + ".td");
    if (target == nullptr) {
      log.severe("Table not found! [" + targetName + "]");
      continue;
    }
    const int col = sourceTable->getCol(column);
    if (col < 0) {
      log.severe("Field not find! [" + sourceName + "]-[" + column + "]");
      continue;
    }
    // Keyed by column: a column given twice keeps its first place and its last target.
    auto it = std::find_if(targets.begin(), targets.end(), [col](const auto& t) { return t.first == col; });
    // Example: the pairs (a, X), (b, Y), (a, Z) give the targets [(column of a, Z), (column of b,
    // Y)].
    if (it != targets.end()) {
      it->second = TDTargetTable{targetName, target};
    } else {
      targets.emplace_back(col, TDTargetTable{targetName, target});
    }
  }
}
