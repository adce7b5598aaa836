/*
 * Lists the ids of talismans that share this talisman's kind, keeping table order and skipping the
 * talisman itself.
 */
#include "domain/wiki/pages/equipment/related_talismans.h"

#include <variant>

#include "base/sdk/formats/data_td_row.h"

std::vector<std::int64_t> relatedTalismans(const std::vector<DataTDRow*>& table, const DataTDRow& talisman) {
  std::vector<std::int64_t> related;
  const TdValue* kind = talisman.getField("_AmuletType");
  if (kind == nullptr) return related;
  const auto sameKind = [kind](const DataTDRow& row) {
    const TdValue* other = row.getField("_AmuletType");
    return other != nullptr && *other == *kind;
  };
  for (const DataTDRow* row : table) {
    if (row->id() == talisman.id() || !sameKind(*row)) continue;
    // A row of the same kind whose id cell is not an integer is left out of the list.
    if (const auto* id = std::get_if<std::int64_t>(&row->id())) related.push_back(*id);
  }
  return related;
}
