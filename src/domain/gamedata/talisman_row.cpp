/*
 * Maps each stored talisman slot to its size by taking 4 off codes above 4; for example, 6 becomes
 * 2.
 */
#include "domain/gamedata/talisman_row.h"

#include "domain/gamedata/user_talisman.h"

std::vector<std::int64_t> TalismanRow::slots(const UserTalisman& talisman) {
  std::vector<std::int64_t> sizes;
  sizes.reserve(talisman.slots.size());
  for (const std::int64_t slot : talisman.slots) sizes.push_back(slot > 4 ? slot - 4 : slot);
  return sizes;
}
