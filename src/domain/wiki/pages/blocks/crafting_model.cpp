/*
 * Turns a recipe row into a CraftingModel. The relation overload takes the entry's first recipe
 * row and passes it to the row overload. That overload checks the first item, copies the three
 * unlock ids and pairs each item with its count.
 */
#include "domain/wiki/pages/blocks/crafting_model.h"

#include <variant>

#include "base/sdk/formats/data_td_row.h"
#include "domain/wiki/pages/safe_cells.h"

namespace {

// Null when the column is missing or holds something other than an integer list.
const TdIntList* recipeList(const DataTDRow& recipe, std::string_view column) {
  const TdValue* cell = recipe.getField(column);
  return cell == nullptr ? nullptr : std::get_if<TdIntList>(cell);
}

}  // namespace

std::optional<CraftingModel> craftingOf(const DataTDRow* recipe) {
  if (recipe == nullptr) return std::nullopt;
  const TdIntList* items = recipeList(*recipe, "item_ids");
  if (items == nullptr || items->empty() || items->front() <= 0) return std::nullopt;
  const TdIntList* counts = recipeList(*recipe, "_ItemNum");
  CraftingModel model;
  model.unlockItemId = safe_cells::intOf(*recipe, "unlock_item_id");
  model.unlockMonsterId = safe_cells::intOf(*recipe, "unlock_mon_id");
  model.unlockQuestId = safe_cells::intOf(*recipe, "unlock_quest_id");
  // Zero ids are skipped without shifting the counts: items {5,0,7} with counts {2,0,3} give (5,2)
  // and (7,3).
  for (std::size_t i = 0; i < 4 && i < items->size(); ++i) {
    if ((*items)[i] == 0) continue;
    const std::int64_t count = counts != nullptr && i < counts->size() ? (*counts)[i] : 0;
    model.materials.push_back({(*items)[i], count});
  }
  return model;
}

std::optional<CraftingModel> craftingOf(const DataTDRow& entry, std::string_view recipeRelation) {
  const std::vector<DataTDRow*>* recipes = entry.related(recipeRelation);
  if (recipes == nullptr || recipes->empty()) return std::nullopt;
  return craftingOf(recipes->front());
}
