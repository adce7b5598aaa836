#include "domain/buildsim/engine/walk_bound.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "domain/buildsim/engine/test_job.h"

namespace {

std::int64_t indexOf(const BuildPreparation& prep, std::int64_t gearId) {
  const auto* gear = candidatesOf(prep, gearId).at(0);
  const auto it =
      std::find_if(prep.gears.begin(), prep.gears.end(), [&](const GearPtr& g) { return g.get() == gear; });
  return it - prep.gears.begin();
}

// Skill 14 has no decoration: only gears give it. Three levels are wanted; piece 101 (part 0)
// gives two, piece 102 (part 1) one, and neither has slots. A walk can only close the gap with
// both, from a start at or before the earlier of the two.
TEST(WalkBound, CountsOnlyTheCandidatesAWalkCanStillPlace) {
  TestJob job;
  job.skill(14, 1.0).armour(101, 0, {0, 0, 0}, {{14, 2}}).armour(102, 1, {0, 0, 0}, {{14, 1}}).want(14, 3);
  const BuildPreparation prep = job.prepare();
  SearchContext context(prep);
  std::vector<std::int64_t> parts;
  for (const auto& gear : prep.gears) parts.push_back(gear->part);
  WalkBound bound(context, parts);
  const std::int64_t a = indexOf(prep, 101);
  const std::int64_t b = indexOf(prep, 102);
  const std::int64_t first = std::min(a, b);
  const std::int64_t last = std::max(a, b);
  const unsigned lastPart = 1u << static_cast<unsigned>(prep.gears[static_cast<std::size_t>(last)]->part);

  struct Case {
    const char* name;
    std::int64_t start;
    unsigned filled;
    bool rulesOut;
  };
  const Case cases[] = {
      {"both pieces from the earlier one on", first, 0, false},
      {"only the later piece from just past the earlier", first + 1, 0, true},
      {"the later piece is its own start", last, 0, true},
      {"nothing past the list", static_cast<std::int64_t>(prep.gears.size()), 0, true},
      {"the later piece's part is filled", first, lastPart, true},
  };
  for (const Case& c : cases) EXPECT_EQ(bound.rulesOut(context, c.start, c.filled), c.rulesOut) << c.name;

  // With piece 101 placed one level is missing, which 102 alone gives.
  context.setGear(0, &context.candidate(static_cast<std::size_t>(a)));
  EXPECT_FALSE(bound.rulesOut(context, b, context.filledMask()));
  EXPECT_TRUE(bound.rulesOut(context, b + 1, context.filledMask()));
}

}  // namespace
