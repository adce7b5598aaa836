/*
 * Looks up how much an artian bonus adds for a weapon type by reading the per-type list in the
 * artianbonusdata row's column chosen by the bonus id. The same lookup drives the cleaning of a
 * weapon's artian digits.
 */
#include "pages/artian/artian_weapon_state.h"

#include <array>

#include "gamedata/cache.h"
#include "sdk/formats/data_td_row.h"
#include "sdk/formats/td_value.h"

namespace {

// The weapon column of each bonus id; the sharpness bonus changes the shell count on bowguns.
constexpr std::array<const char*, 7> kBonusColumns = {
    "_Attack", "_Critical", "_AttributeValue", "_Attack", "_Critical", "_SharpnessValue", "_AttributeValue"};
constexpr std::int64_t kSharpnessBonus = 5;

bool isBowgun(int weaponType) {
  return weaponType == 11 || weaponType == 12;
}

}  // namespace

std::pair<std::string, std::int64_t> PageEditArtianWeaponState::getBonusValue(std::int64_t bonusId,
                                                                              int weaponType) {
  // An id outside 0-6 gives an empty column and 0. A missing row or cell, a cell that is not an
  // integer list, or a type outside the list gives the column with 0. Example: bonus 1 with type 3
  // reads element 3 of _Critical.
  if (bonusId < 0 || bonusId >= static_cast<std::int64_t>(kBonusColumns.size())) return {"", 0};
  std::string column = bonusId == kSharpnessBonus && isBowgun(weaponType)
                           ? "_ShellNum"
                           : kBonusColumns[static_cast<std::size_t>(bonusId)];
  const DataTDRow* row = Cache::getTableRowByIDSafely("artianbonusdata", bonusId);
  const TdValue* cell = row ? row->getField(column) : nullptr;
  const auto* amounts = cell ? std::get_if<TdIntList>(cell) : nullptr;
  if (!amounts || weaponType < 0 || weaponType >= static_cast<int>(amounts->size())) return {column, 0};
  return {column, (*amounts)[static_cast<std::size_t>(weaponType)]};
}

// Forwards to the free cleanArtianIds and passes it only the amount half of getBonusValue.
void PageEditArtianWeaponState::cleanArtianIds(std::vector<std::int64_t>& digits, std::int64_t weaponId) {
  ::cleanArtianIds(digits, weaponId,
                   [](std::int64_t bonusId, int type) { return getBonusValue(bonusId, type).second; });
}
