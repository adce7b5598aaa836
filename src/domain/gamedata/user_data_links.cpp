/*
 * Walks a decoration table row by row and reports each integer id with a rarity derived from
 * `_Rare`.
 */
#include "domain/gamedata/user_data_links.h"

#include "base/sdk/formats/data_td.h"

void UserDataLinks::forEachDecorationOf(const DataTD& table, const DecorationVisitor& visit) {
  const int rareCol = table.getCol("_Rare");
  if (rareCol < 0) return;
  for (const DataTDRow* row : table.rows()) {
    const auto* id = std::get_if<std::int64_t>(&row->values[0]);
    const auto* rare = std::get_if<std::int64_t>(&row->values[static_cast<std::size_t>(rareCol)]);
    // For example, `_Rare` 10 gives rarity 8.
    if (id && rare) visit(*id, 18 - *rare);
  }
}
