/*
 * Reads a kinsect row's per-level lists and walks the recipe table in both directions. parentId
 * follows the row's own related recipe link, while childIds scans the whole "rodinsectrecipedata"
 * table for rows that point back to the given id. Nothing is cached between calls.
 */
#include "domain/wiki/pages/weapon/kinsect_levels.h"

#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cache.h"
#include "domain/wiki/pages/safe_cells.h"

std::string KinsectLevels::valueAt(const DataTDRow& kinsect, std::string_view column, std::int64_t level) {
  const TdValue* cell = kinsect.getField(column);
  const auto* list = cell == nullptr ? nullptr : std::get_if<TdIntList>(cell);
  // A cell of any type other than an int list, or a negative level, also gives "-". For example,
  // level 3 of a three-entry list reads "-".
  if (list == nullptr || level < 0 || static_cast<std::size_t>(level) >= list->size()) return "-";
  return std::to_string((*list)[static_cast<std::size_t>(level)]);
}

std::int64_t KinsectLevels::parentId(const DataTDRow& kinsect) {
  const std::vector<DataTDRow*>* recipes = kinsect.related("rodinsectrecipedata");
  if (recipes == nullptr || recipes->empty()) return 0;
  return safe_cells::intOf(*recipes->front(), "prev_id");
}

std::vector<std::int64_t> KinsectLevels::childIds(std::int64_t kinsectId) {
  std::vector<std::int64_t> children;
  // Id 0 is what parentId returns when there is no parent, so it never lists children.
  if (kinsectId == 0) return children;
  for (const DataTDRow* recipe : Cache::getTableRows("rodinsectrecipedata")) {
    if (safe_cells::intOf(*recipe, "prev_id") != kinsectId) continue;
    // Recipe rows whose id is not an integer are skipped.
    if (const auto* id = std::get_if<std::int64_t>(&recipe->id())) children.push_back(*id);
  }
  return children;
}
