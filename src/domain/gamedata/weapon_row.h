// Typed accessors of weapons (rows of the fourteen weapon tables, "longsword" … "bow"). A row's
// "weapon_type" is its type index; its recipe and upgrade-tree rows hang on it under the type's
// name followed by "recipe" and "tree".
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "domain/gamedata/row_values.h"

class WeaponRow {
 public:
  // "weapon_type": the type index.
  static std::int64_t weaponType(const DataTDRow& row);
  // 18 − "_Rare".
  static std::int64_t rarity(const DataTDRow& row);
  // "_Attack".
  static std::int64_t rawattack(const DataTDRow& row);
  // The displayed attack: the floor of "_Attack" × the type's multiplier, taken of the
  // double-precision product (a lance with 110 shows 252: 110 × 2.3 is just below 253).
  // RangeError for a type index outside 0–13.
  static std::int64_t attack(const DataTDRow& row);
  // The attack multiplier of a type index; RangeError outside 0–13.
  static double attackMultiplier(std::int64_t typeIndex);
  static std::int64_t attackMod(const DataTDRow& row);
  static std::int64_t defence(const DataTDRow& row);
  static std::int64_t defenceMod(const DataTDRow& row);
  // "_Critical".
  static StoredCell affinity(const DataTDRow& row);
  static std::int64_t affinityMod(const DataTDRow& row);
  // "_Attribute": the element kind.
  static std::int64_t elementType(const DataTDRow& row);
  // The element kind, then "_AttributeValue" × 10 (the data stores tenths of the shown value).
  static std::array<std::int64_t, 2> element(const DataTDRow& row);
  static std::int64_t elementMod(const DataTDRow& row);
  // Empty when "_SubAttribute" is 0 or has no value; otherwise the sub-kind and the sub-value × 10.
  static std::vector<std::int64_t> hasTwoElement(const DataTDRow& row);
  // False for the bowguns (11, 12) and any index above 13.
  static bool hasElement(const DataTDRow& row);
  // False from index 11 on.
  static bool hasSharpness(const DataTDRow& row);
  // "_SlotLevel": the slot sizes, 0 for none.
  static StoredCell slots(const DataTDRow& row);
  // Element i (0 to 3) of "skill_id" / "_SkillLevel".
  static std::int64_t skillId(const DataTDRow& row, int i);
  static std::int64_t skillLevel(const DataTDRow& row, int i);
  // "_SharpnessValList": the seven colour lengths, lowest colour first (the row's own list).
  static const TdIntList& sharpnessBase(const DataTDRow& row);
  // A new list: the base with handicraft value j added at start + j while that index is at most
  // 6, start being the highest colour above 0 (else 0). RangeError for a base shorter than seven
  // or a handicraft list that runs out before the colours do.
  static std::vector<std::int64_t> sharpnessSkilled(const DataTDRow& row);
  static std::int64_t sharpnessAdded(const DataTDRow& row);
  // The type's own values: horn notes, shell, phial, kinsect level; for the bowguns one flat list
  // (0–19 levels, 20–39 capacities, 40–59 rapid capacities, 60–79 rapid flags, 80–81 patterns, 82
  // main ammo, 83 special ammo of the light bowgun); for the bow its own "_isLoadingBin" list;
  // empty for the others. RangeError for a type index outside 0–13.
  static RowIntList special(const DataTDRow& row);

  // From the first upgrade-tree row: 0 (an empty list for `haseiToIds`) without one.
  static std::int64_t seriesId(const DataTDRow& row);
  static std::int64_t haseiFromId(const DataTDRow& row);
  static RowIntList haseiToIds(const DataTDRow& row);
  // Element i of "item_ids" of the first recipe row; −1 without one.
  static std::int64_t craftMatId(const DataTDRow& row, int i);
  // From the first recipe row, which must exist (RangeError otherwise): callers ask only after
  // craftMatId(row, 0) came out above 0.
  static StoredCell craftUnlockQuestId(const DataTDRow& row);
  static StoredCell craftUnlockKeyEnemyId(const DataTDRow& row);
  static StoredCell craftUnlockKeyItemId(const DataTDRow& row);
};
