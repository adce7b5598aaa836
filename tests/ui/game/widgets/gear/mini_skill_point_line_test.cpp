// The mini level strip: the colour of each level's bar.
#include <gtest/gtest.h>

#include "ui/game/widgets/gear/mini_skill_point_line.h"

namespace {

// Collects one colour per pip slot, kMaxPips of them, so each expected list below must match that
// count entry for entry.
std::vector<QRgb> bars(int reached, int wanted, int normalCap, int extendedCap) {
  std::vector<QRgb> out;
  for (int i = 0; i < MiniSkillPointLine::kMaxPips; ++i) {
    const auto c = MiniSkillPointLine::pipColor(i, reached, wanted, normalCap, extendedCap);
    // A slot that pipColor leaves without a colour becomes 0, and every drawn colour here is
    // opaque, so 0 cannot be mistaken for a bar.
    out.push_back(c ? c->rgba() : 0);
  }
  return out;
}

TEST(MiniSkillPointLine, BarColoursTellWantedReachedAndBeyond) {
  struct Case {
    const char* name;
    int reached, wanted, normalCap, extendedCap;
    std::vector<QRgb> expected;
  };
  // In the first case, pips 0 and 1 are reached and pip 2 is wanted but not reached. Pips 3 and 4
  // are unreached up to the cap of 5, and slots 5 and 6 get no bar.
  const std::vector<Case> cases = {
      {"wanted 3, reached 2", 2, 3, 5, 5, {0xFF00BFFF, 0xFF00BFFF, 0xFFFF6347, 0xFFAAAAAA, 0xFFAAAAAA, 0, 0}},
      {"reached 4, nothing wanted",
       4,
       0,
       5,
       5,
       {0xFF7FFFD4, 0xFF7FFFD4, 0xFF7FFFD4, 0xFF7FFFD4, 0xFFAAAAAA, 0, 0}},
      {"beyond the ordinary cap",
       7,
       6,
       5,
       7,
       {0xFF00BFFF, 0xFF00BFFF, 0xFF00BFFF, 0xFF00BFFF, 0xFF00BFFF, 0xFF9932CC, 0xFF7FFFD4}},
      {"unreached beyond the cap",
       0,
       0,
       3,
       9,
       {0xFFAAAAAA, 0xFFAAAAAA, 0xFFAAAAAA, 0xFF381065, 0xFF381065, 0xFF381065, 0xFF381065}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(bars(c.reached, c.wanted, c.normalCap, c.extendedCap), c.expected);
  }
  EXPECT_EQ(MiniSkillPointLine(1, 1, 5, 5).size(), QSize(84, 5));
}

}  // namespace
