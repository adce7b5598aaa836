// What a related-weapons group lists: the weapons related to an entry, per weapon type, and for
// the chosen type the weapons to show.
//
// The skill page relates a skill to the weapons carrying it (the relation named after each type,
// "longsword" … "bow"); the item page and the mission page relate an entry to weapon recipes (the
// relation named after each type followed by "recipe", whose row id is the weapon id), with a
// value text per recipe on the item page. A weapon is counted and listed once per type even when
// a relation repeats it. Plain C++.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "domain/gamedata/weapon_type.h"

class DataTDRow;

struct RelatedWeapon {
  std::int64_t weaponId = 0;
  // Shown beside the weapon's name when not empty (the item page's needed count).
  std::string value;
  friend bool operator==(const RelatedWeapon&, const RelatedWeapon&) = default;
};

// The related rows of each weapon type, in relation order (repeats kept), by type index.
using RelatedWeaponRows = std::array<std::vector<RelatedWeapon>, kWeaponTypeCount>;

struct RelatedWeaponsModel {
  // Distinct weapons per type index.
  std::array<int, kWeaponTypeCount> counts{};
  // The selected type's weapons, each once, in relation order (its first value kept).
  std::vector<RelatedWeapon> listed;

  int total() const;
};

RelatedWeaponsModel relatedWeapons(const RelatedWeaponRows& rowsPerType, int selected);

// The value text of one related row; an empty function gives none.
using RelatedWeaponValue = std::function<std::string(const DataTDRow& related)>;
// The rows `entry` has under the relation named after each weapon type followed by `suffix` ("" or
// "recipe"), each as its field 0 with `value` of the row.
RelatedWeaponRows relatedWeaponRows(const DataTDRow& entry, std::string_view suffix = {},
                                    const RelatedWeaponValue& value = {});
