/*
 * Empties or swaps the gear of an armour slot, taking `part` from the chosen piece's "armordata"
 * row, which also supplies the slot sizes.
 */
#include "domain/gamedata/user_armor_data.h"

#include <string>

#include "base/sdk/core/logger.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/cache.h"

void UserArmorData::reset() {
  clearGear();
  skills.clear();
}

void UserArmorData::changeGear(std::int64_t id) {
  if (id == 0) return reset();
  custom = false;
  skills.clear();
  gearId = id;
  // When the row is missing, `part` keeps its previous value.
  if (const DataTDRow* row = Cache::getTableRowByIDSafely("armordata", id)) {
    part = ArmorRow::armorType(*row);
  }
  reassembleGems();
}

std::array<std::int64_t, 3> UserArmorData::gearSlotSizes() const {
  return rowSlotSizes("armordata");
}
