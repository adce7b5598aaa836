// The craftable (artian) weapons over the game tables: the bonus a digit names, the production
// result of the three parts' elements, and the combined row every weapon view reads in place of
// the base weapon's row.
//
// `isArtianWeapon` and `combineArtianDatarow` are the real operations; `ArtianWeaponOps::install`
// only lets a test put its own in their place (an unset member keeps the real one).
//
// Digits from links and codes are never used as unchecked indexes: a part-bonus digit outside
// 0–6, a roll digit outside 1–4 and an element digit 9 name nothing. A table row the combination
// needs and the data lacks leaves that part out of the combined row, with one log line.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "base/sdk/formats/data_td_row.h"

struct ArtianWeaponOps {
  // True for the base weapons of the craftable weapons.
  std::function<bool(std::int64_t weaponId)> isArtianWeapon;
  // A copy of the weapon's row with the values of its artian parts and bonus rolls merged in.
  std::function<std::shared_ptr<const DataTDRow>(const std::vector<std::int64_t>& artianIds,
                                                 const DataTDRow& row)>
      combineArtianDatarow;

  // Replaces the installed operations (a test hook); an unset member keeps the real operation.
  static void install(ArtianWeaponOps ops);
};

// One of the 42 base weapons (three per weapon type).
bool isArtianWeapon(std::int64_t weaponId);

// The weapon column bonus `bonusId` (0–6) changes on weapons of `weaponType` and by how much: its
// "artianbonusdata" row's list under that column, at the type's index. Bonus 5 changes the ammo
// capacities ("_ShellNum") of the two bowguns (types 11, 12). Any other id gives ("", 0); a row,
// list or type the table lacks gives the column with 0.
std::pair<std::string, std::int64_t> getBonusValue(std::int64_t bonusId, int weaponType);

// The "artianperformancedata" row of a part combination: `count` parts (1–3) share the element
// digit `element`. One part: the first row for all-different elements; two or three: the first
// row for that many alike whose "_Attribute" is element + 1. Null when the table has none.
const DataTDRow* getArtianPartPerformanceRow(std::int64_t element, std::int64_t count);

// The base weapon's row combined with its digits: production result, part bonuses and rolls, on a
// deep copy (the cached row never changes). Bonus amounts also go to the column's "Moded" total;
// sharpness goes to "_SharpnessAdded". Missing digits count as 0.
std::shared_ptr<const DataTDRow> combineArtianDatarow(const std::vector<std::int64_t>& artianIds,
                                                      const DataTDRow& row);
