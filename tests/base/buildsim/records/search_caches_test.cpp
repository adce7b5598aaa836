/*
 * Checks the slot-layout key encoding, where each of the three slot sizes takes three bits (for
 * example, {3, 2, 1} gives 3 + 2·8 + 1·64 = 83), and the lookup of a template decoration's
 * two-skill source.
 */
#include <gtest/gtest.h>

#include "base/buildsim/records/slot_layouts.h"

namespace {

TEST(SearchCaches, SlotLayoutsInTheirStoredOrder) {
  const std::vector<std::int64_t> keys = slotLayoutKeys();
  // The layouts run through sizes 0-3 with each size no larger than the one before it, and they
  // are ordered by the first size, then the second, then the third.
  EXPECT_EQ(keys, (std::vector<std::int64_t>{0, 1,  9,  73, 2,  10,  74, 18, 82,  146,
                                             3, 11, 75, 19, 83, 147, 27, 91, 155, 219}));
  EXPECT_EQ(slotSizes(146), (std::array<std::int64_t, 3>{2, 2, 2}));
  EXPECT_EQ(slotKey({3, 2, 1}), 83);
  EXPECT_EQ(slotKey({4, 0, 0}), 4);
  // Sizes beyond 3 bits would alias another layout.
  EXPECT_FALSE(slotKey({9, 0, 0}).has_value());
  EXPECT_FALSE(slotKey({-1, 0, 0}).has_value());
}

TEST(SearchCaches, TemplateIdFindsItsTwoSkillSource) {
  auto gem = [](std::int64_t id, std::int64_t s1, std::int64_t l1, std::int64_t s2, std::int64_t l2) {
    GemPrepareData g;
    g.gemId = id;
    g.gemSize = 3;
    g.skillId1 = s1;
    g.skillLevel1 = l1;
    g.skillId2 = s2;
    g.skillLevel2 = l2;
    return g;
  };
  IdMap<std::vector<GemPrepareData>> normal;
  normal.insert_or_assign(123, std::vector<GemPrepareData>{gem(1, 123, 2, 0, 0), gem(2, 123, 1, 9, 1),
                                                           gem(3, 9, 1, 123, 2), gem(4, 123, 2, 8, 1)});
  struct Case {
    std::int64_t templateId;
    std::optional<std::int64_t> found;
  } cases[] = {{-1232, 3}, {-1231, 2}, {-1233, std::nullopt}, {-4562, std::nullopt}, {-5, std::nullopt}};
  // The cases fit an id of minus (ten times skill id plus level): -1231 finds the decoration with
  // skill 123 at level 1. The one-skill decoration 1 is never returned.
  for (const auto& c : cases) {
    auto found = findTemplateSourceDecor(normal, c.templateId);
    ASSERT_EQ(found.has_value(), c.found.has_value()) << c.templateId;
    if (found) {
      EXPECT_EQ(found->gemId, *c.found) << c.templateId;
    }
  }
}

}  // namespace
