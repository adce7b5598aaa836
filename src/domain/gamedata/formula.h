// Game formulas that need no tables: the bowgun ammo values raised by fitted customisation parts.
#pragma once

#include <cstdint>
#include <span>

class Formula {
 public:
  // Capacity of an ammo kind (its item id) with the fitted customisation item ids: the base plus
  // 1 for every fitted entry whose rule raises that ammo kind. A part fitted twice counts twice.
  static std::int64_t getBowgunAmmoNumExpand(std::int64_t ammoItemId,
                                             std::span<const std::int64_t> fittedItemIds,
                                             std::int64_t baseCapacity);
  // Level of an ammo kind, by the level rules in the same way.
  static std::int64_t getBowgunAmmoLvExpand(std::int64_t ammoItemId,
                                            std::span<const std::int64_t> fittedItemIds,
                                            std::int64_t baseLevel);
};
