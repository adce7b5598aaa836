/*
 * Builds the roll choice entries by reading each roll's digit, counting how many rolls hold each
 * bonus digit, and looking up the bonus's limit and amount. Choosing an entry checks it against
 * those same entries before writing the digit.
 */
#include "domain/pages/artian/artian_roll_choices.h"

#include <variant>

#include "base/buildsim/records/artian_digits.h"
#include "base/sdk/formats/td_value.h"
#include "domain/buildsim/summaries/artian_weapon_ops.h"
#include "domain/gamedata/cache.h"

namespace {

std::int64_t grindingLimit(std::int64_t bonusId) {
  const DataTDRow* row = Cache::getTableRowByIDSafely("artianbonusdata", bonusId);
  const TdValue* cell = row ? row->getField("_GrindingMaxNum") : nullptr;
  const auto* value = cell ? std::get_if<std::int64_t>(cell) : nullptr;
  // A missing row, a missing field or a non-integer cell gives limit 0, so the bonus stays enabled
  // only on the roll that already holds it.
  return value ? *value : 0;
}

std::int64_t rollDigit(const std::vector<std::int64_t>& digits, std::size_t roll) {
  const std::size_t i = kArtianFirstRoll + roll;
  // Digits past the vector's end read as 0, that is, no roll.
  return i < digits.size() ? digits[i] : 0;
}

}  // namespace

std::array<ArtianRollChoice, 5> artianRollChoices(const std::vector<std::int64_t>& digits,
                                                  std::size_t selectedRoll, int weaponType) {
  std::array<ArtianRollChoice, 5> choices;
  const std::int64_t selected = rollDigit(digits, selectedRoll);
  for (std::int64_t k = 1; k <= 4; ++k) {
    ArtianRollChoice& c = choices[static_cast<std::size_t>(k)];
    c.bonusId = k + 2;
    c.limit = grindingLimit(c.bonusId);
    std::int64_t count = 0;
    for (std::size_t roll = 0; roll <= kArtianLastRoll - kArtianFirstRoll; ++roll) {
      if (rollDigit(digits, roll) == k) ++count;
    }
    // Example: limit 2, with digit 1 on two rolls and the selected roll holding 3, gives remaining
    // 0 and held false, so entry 1 is disabled.
    c.remaining = c.limit - count;
    c.amount = getBonusValue(c.bonusId, weaponType).second;
    c.held = selected == k;
    c.enabled = (c.remaining > 0 || c.held) && c.amount != 0;
  }
  return choices;
}

bool chooseArtianRoll(std::vector<std::int64_t>& digits, std::size_t selectedRoll, std::int64_t k,
                      int weaponType) {
  const std::size_t i = kArtianFirstRoll + selectedRoll;
  if (i >= digits.size() || i > kArtianLastRoll || k < 0 || k > 4) return false;
  if (k > 0 && !artianRollChoices(digits, selectedRoll, weaponType)[static_cast<std::size_t>(k)].enabled)
    return false;
  if (digits[i] == k) return false;
  digits[i] = k;
  return true;
}
