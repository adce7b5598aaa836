/*
 * Gathers related weapon rows per type from the entry's relations, then condenses them into
 * distinct counts per type plus the selected type's list.
 */
#include "domain/wiki/pages/blocks/related_weapons.h"

#include <numeric>
#include <unordered_set>
#include <variant>

#include "base/sdk/formats/data_td_row.h"

int RelatedWeaponsModel::total() const {
  return std::accumulate(counts.begin(), counts.end(), 0);
}

RelatedWeaponsModel relatedWeapons(const RelatedWeaponRows& rowsPerType, int selected) {
  RelatedWeaponsModel model;
  for (int type = 0; type < kWeaponTypeCount; ++type) {
    // Repeats are removed per type: the same id under two types counts in both, and a repeat
    // within a type keeps its first value.
    std::unordered_set<std::int64_t> seen;
    for (const RelatedWeapon& weapon : rowsPerType[type]) {
      if (!seen.insert(weapon.weaponId).second) continue;
      ++model.counts[type];
      // A `selected` outside the type range lists nothing, but every type is still counted.
      if (type == selected) model.listed.push_back(weapon);
    }
  }
  return model;
}

RelatedWeaponRows relatedWeaponRows(const DataTDRow& entry, std::string_view suffix,
                                    const RelatedWeaponValue& value) {
  RelatedWeaponRows rows;
  for (int type = 0; type < kWeaponTypeCount; ++type) {
    std::string relation(weaponTypeName(type));
    relation += suffix;
    const std::vector<DataTDRow*>* related = entry.related(relation);
    if (related == nullptr) continue;
    for (const DataTDRow* row : *related) {
      const auto* id = std::get_if<std::int64_t>(&row->id());
      // Rows whose id cell is not an integer are dropped.
      if (id == nullptr) continue;
      rows[type].push_back({*id, value ? value(*row) : std::string()});
    }
  }
  return rows;
}
