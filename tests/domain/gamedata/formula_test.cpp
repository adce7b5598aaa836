/*
 * Checks the bowgun ammo capacity and level formulas against a table of cases. Each fitted part
 * whose id the shown rows treat as matching adds one to the base value. Unmatched ids, and ammo
 * kinds outside a rule, leave the base unchanged.
 */
#include <gtest/gtest.h>

#include "domain/gamedata/formula.h"

namespace {

TEST(AmmoFormulas, RulesRaiseOnlyTheirAmmoKindsOncePerFittedPart) {
  // Kind chooses which of the two formulas a row is run through, so one table can cover both.
  enum Kind { kCapacity, kLevel };
  struct Case {
    Kind kind;
    std::int64_t ammo;
    std::vector<std::int64_t> fitted;
    std::int64_t base;
    std::int64_t expected;
  };
  // Worked row: the third case fits the same part twice, so capacity 3 becomes 5. In the fourth
  // case the unmatched id 5 adds nothing, so level 1 becomes 3.
  const Case cases[] = {
      {kCapacity, 67108918, {}, 3, 3},
      {kLevel, 67108918, {}, 2, 2},
      {kCapacity, 67108918, {1473194112, 1473194112}, 3, 5},
      {kLevel, 67108919, {-1038615616, 5, -1038615616}, 1, 3},
      // The level rule covers four kinds, the capacity rule five.
      {kLevel, 67108920, {-1038615616}, 1, 1},
      {kCapacity, 67108920, {1473194112}, 2, 3},
      // Each id raises only its own value: -657353856 the level of 67108901, -423438688 its capacity.
      {kCapacity, 67108901, {-657353856}, 4, 4},
      {kLevel, 67108901, {-423438688}, 1, 1},
      {kCapacity, 67108901, {-423438688}, 4, 5},
      {kLevel, 67108901, {-657353856}, 1, 2},
      {kCapacity, 67108904, {692358400, 181810688}, 1, 2},
      {kLevel, 67108904, {692358400, 181810688}, 1, 2},
      {kCapacity, 67108907, {-1549755392}, 0, 1},
      {kLevel, 67108907, {1187715840}, 0, 1},
      // Ammo kinds outside the rules are never raised.
      {kCapacity, 67108910, {1473194112, -423438688, 692358400, -1549755392}, 6, 6},
      {kLevel, 67108910, {-1038615616, -657353856, 181810688, 1187715840}, 6, 6},
  };
  for (const Case& c : cases) {
    const std::int64_t got = c.kind == kCapacity ? Formula::getBowgunAmmoNumExpand(c.ammo, c.fitted, c.base)
                                                 : Formula::getBowgunAmmoLvExpand(c.ammo, c.fitted, c.base);
    // The message names the formula and the ammo id, so a failing row can be found in the table.
    EXPECT_EQ(got, c.expected) << (c.kind == kCapacity ? "capacity " : "level ") << c.ammo;
  }
}

}  // namespace
