/*
 * Builds kinsects. The icon is chosen from the "_HitType" cell and tinted by rarity. The static
 * helpers read crafting data from the kinsect's first related "rodinsectrecipedata" row.
 * firstRecipe and recipeValue share the fallback, so every crafting value is 0 when that row is
 * missing.
 */
#include "features/wiki/entries/equipment/data_entry_rod_insects.h"

#include <variant>

#include "domain/gamedata/local.h"
#include "domain/gamedata/row_values.h"
#include "domain/wiki/values/entry_values.h"
#include "ui/game/wiki/wiki_layout.h"

namespace {

// A null list and an empty list both give null. Only the front row is used, and any later recipe
// rows are ignored.
const DataTDRow* firstRecipe(const DataTDRow& kinsect) {
  const std::vector<DataTDRow*>* recipes = kinsect.related("rodinsectrecipedata");
  return recipes == nullptr || recipes->empty() ? nullptr : recipes->front();
}

// With no recipe the result is 0, the same as a stored 0, so callers cannot tell the two apart.
std::int64_t recipeValue(const DataTDRow& kinsect, std::string_view column) {
  const DataTDRow* recipe = firstRecipe(kinsect);
  return recipe == nullptr ? 0 : rowread::intOr0(*recipe, column);
}

}  // namespace

DataEntryRodInsects::DataEntryRodInsects()
    : TableDataEntry("rodinsectdata", "RefEquipment_0001_010_0", "猎虫") {}

QString DataEntryRodInsects::entryName(const EntryRow& row, bool second) const {
  return wiki_detail::qs(Local::getRodInsectName(entryId(row), second));
}

AssetImageRef DataEntryRodInsects::iconRef(const EntryRow& row) const {
  const DataTDRow& kinsect = row.table();
  // The icon goes through the static rarity, so the list icon and the detail page share one rarity
  // rule.
  return EntryValues::kinsectIcon(rowread::intOr0(kinsect, "_HitType"), rarity(kinsect));
}

std::int64_t DataEntryRodInsects::rarity(const DataTDRow& row) {
  return rowread::rarity(row);
}

std::int64_t DataEntryRodInsects::craftUnlockQuestId(const DataTDRow& row) {
  return recipeValue(row, "unlock_quest_id");
}

std::int64_t DataEntryRodInsects::craftUnlockKeyEnemyId(const DataTDRow& row) {
  return recipeValue(row, "unlock_mon_id");
}

std::int64_t DataEntryRodInsects::craftUnlockKeyItemId(const DataTDRow& row) {
  return recipeValue(row, "unlock_item_id");
}

std::int64_t DataEntryRodInsects::craftMatId(const DataTDRow& row, int i) {
  const DataTDRow* recipe = firstRecipe(row);
  // A negative index returns 0 before the cast to size_t below, where it would otherwise wrap to a
  // huge value.
  if (recipe == nullptr || i < 0) return 0;
  const TdValue* cell = recipe->getField("item_ids");
  // A missing cell and a cell that holds anything other than an int list both leave ids null,
  // which gives 0.
  const auto* ids = cell == nullptr ? nullptr : std::get_if<TdIntList>(cell);
  // For example, with "item_ids" {5, 7}, i = 1 gives 7 and i = 2 gives 0.
  return ids == nullptr || static_cast<std::size_t>(i) >= ids->size() ? 0
                                                                      : (*ids)[static_cast<std::size_t>(i)];
}
