/*
 * Raises bowgun ammo capacity or level by counting fitted parts whose rule lists the ammo. Two
 * rule tables, each pairing part ids with ammo item ids, feed one shared counter, expand.
 */
#include "domain/gamedata/formula.h"

#include <algorithm>
#include <initializer_list>

namespace {

// Pairs one customisation part id with the ammo item ids that part raises.
struct AmmoRule {
  std::int64_t partId;
  std::initializer_list<std::int64_t> ammoIds;
};

// The level rule of -1038615616 covers four ammo kinds, the capacity rule of 1473194112 five.
const AmmoRule kCapacityRules[] = {
    {1473194112, {67108916, 67108917, 67108918, 67108919, 67108920}},
    {-423438688, {67108901}},
    {692358400, {67108904}},
    {-1549755392, {67108907}},
};

const AmmoRule kLevelRules[] = {
    {-1038615616, {67108916, 67108917, 67108918, 67108919}},
    {-657353856, {67108901}},
    {181810688, {67108904}},
    {1187715840, {67108907}},
};

// Adds 1 to base for each fitted part and each rule naming both that part and the ammo, so
// duplicates count every time. For example, a matching part fitted twice raises base 3 to 5, and
// an empty span returns base unchanged.
template <std::size_t N>
std::int64_t expand(const AmmoRule (&rules)[N], std::int64_t ammoItemId, std::span<const std::int64_t> fitted,
                    std::int64_t base) {
  std::int64_t value = base;
  for (const std::int64_t part : fitted) {
    for (const AmmoRule& rule : rules) {
      if (rule.partId == part &&
          std::find(rule.ammoIds.begin(), rule.ammoIds.end(), ammoItemId) != rule.ammoIds.end()) {
        ++value;
      }
    }
  }
  return value;
}

}  // namespace

std::int64_t Formula::getBowgunAmmoNumExpand(std::int64_t ammoItemId,
                                             std::span<const std::int64_t> fittedItemIds,
                                             std::int64_t baseCapacity) {
  return expand(kCapacityRules, ammoItemId, fittedItemIds, baseCapacity);
}

std::int64_t Formula::getBowgunAmmoLvExpand(std::int64_t ammoItemId,
                                            std::span<const std::int64_t> fittedItemIds,
                                            std::int64_t baseLevel) {
  return expand(kLevelRules, ammoItemId, fittedItemIds, baseLevel);
}
