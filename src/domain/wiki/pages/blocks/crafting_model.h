// What the crafting group of a detail page shows, read from the first row of an entry's recipe
// relation: the unlock conditions (an item, a monster, a quest or mission step; 0 for none) and
// up to four materials with their counts.
//
// Every recipe table of the data set ("armorrecipedata", "amuletrecipedata", "otomoequiprecipe",
// the weapon types' "…recipe" tables, the kinsects' recipes) has the same columns: "item_ids" and
// "_ItemNum" (four each), "unlock_item_id", "unlock_mon_id" and "unlock_quest_id". An entry has
// crafting only when its first recipe row exists and names a first item above 0; there is no
// group otherwise. Plain C++.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

class DataTDRow;

struct CraftMaterial {
  std::int64_t itemId = 0;
  std::int64_t count = 0;
  friend bool operator==(const CraftMaterial&, const CraftMaterial&) = default;
};

struct CraftingModel {
  std::int64_t unlockItemId = 0;
  std::int64_t unlockMonsterId = 0;
  std::int64_t unlockQuestId = 0;
  // The non-zero "item_ids" of positions 0–3 in order, each with the "_ItemNum" at its position
  // (0 when that list is shorter).
  std::vector<CraftMaterial> materials;

  // At least one unlock id is not 0: the group shows the unlock conditions first.
  bool hasUnlock() const { return unlockItemId != 0 || unlockMonsterId != 0 || unlockQuestId != 0; }
};

// The crafting of `recipe`; none for no row, or a first item id of 0 or less. Cells the row lacks
// or holds as another kind read as 0.
std::optional<CraftingModel> craftingOf(const DataTDRow* recipe);
// The crafting of the first row `entry` has under `recipeRelation`; none when the relation is
// absent or empty.
std::optional<CraftingModel> craftingOf(const DataTDRow& entry, std::string_view recipeRelation);
