// The extra-skill page's rules without the page: decoding codes, the entries it shows (the
// activation rule of series and group skills, the hide rule with its running counts), what
// Continue takes into the search and what Update conditions writes.
#include <gtest/gtest.h>

#include <map>

#include "base/buildsim/records/extra_skill_code.h"
#include "base/buildsim/records/extra_skill_list.h"

namespace {

using Codes = std::vector<std::int64_t>;
using extra_skill::codeOf;

// Skill 7: equipment, its best size-2 decoration gives level 1, size 1 and 3 none.
// Skill 8: a series skill that activates at levels 2 and 4 only.
// Skill 9: equipment, size-1 decorations give level 1.
constexpr std::int64_t kPlain = 7, kSeries = 8, kSmall = 9;

extra_skill::SkillFacts facts() {
  extra_skill::SkillFacts f;
  f.category = [](std::int64_t id) -> std::int64_t { return id == kSeries ? 1 : 0; };
  f.activateLevel = [](std::int64_t id, std::int64_t points) -> std::int64_t {
    if (id != kSeries) return points;
    return points >= 4 ? 4 : points >= 2 ? 2 : 0;
  };
  f.bestDecorLevel = [](std::int64_t id, int size) -> std::int64_t {
    if (id == kPlain) return size == 2 ? 1 : 0;
    if (id == kSmall) return size == 1 ? 1 : 0;
    return 0;
  };
  return f;
}

// Spare armour-type slots of size k with `count` of them: −100 k + count.
constexpr std::int64_t slot(std::int64_t k, std::int64_t count) {
  return -100 * k + count;
}

TEST(ExtraSkillPage, CodesDecodeThroughFloorDivision) {
  struct Case {
    std::int64_t code, key, level;
  };
  for (const Case& c : {Case{-97, -1, 3}, Case{slot(5, 2), -5, 2}, Case{slot(1, 7), -1, 7}, Case{1203, 12, 3},
                        Case{100, 1, 0}, Case{codeOf(16777225, 4), 16777225, 4}}) {
    SCOPED_TRACE(c.code);
    EXPECT_EQ(extra_skill::keyOf(c.code), c.key);
    EXPECT_EQ(extra_skill::levelOf(c.code), c.level);
    EXPECT_EQ(codeOf(c.key, c.level), c.code);
    EXPECT_EQ(extra_skill::isSlot(c.code), c.key < 0);
  }
  EXPECT_EQ(extra_skill::slotKind(slot(5, 2)), 5);
}

TEST(ExtraSkillPage, EntriesFollowTheActivationAndHideRules) {
  struct Case {
    const char* name;
    Codes activated, found;
    bool hide;
    Codes expected;
  };
  const std::vector<Case> cases = {
      {"two spare size-2 entries hide levels up to 2 × 1; level 3 stays",
       {},
       {slot(2, 1), slot(2, 2), codeOf(kPlain, 1), codeOf(kPlain, 2), codeOf(kPlain, 3)},
       true,
       {slot(2, 1), slot(2, 2), codeOf(kPlain, 3)}},
      {"the same without the hide option",
       {},
       {slot(2, 1), codeOf(kPlain, 1)},
       false,
       {slot(2, 1), codeOf(kPlain, 1)}},
      {"an activated skill is not hidden by spare slots found after it",
       {codeOf(kPlain, 1)},
       {slot(2, 1)},
       true,
       {codeOf(kPlain, 1), slot(2, 1)}},
      // Each spare-slot entry counts one, whatever its count.
      {"an activated spare slot hides what comes after it",
       {slot(1, 3)},
       {codeOf(kSmall, 1), codeOf(kSmall, 2)},
       true,
       {slot(1, 3), codeOf(kSmall, 2)}},
      {"weapon-type spare slots hide nothing",
       {},
       {slot(6, 3), codeOf(kPlain, 1)},
       true,
       {slot(6, 3), codeOf(kPlain, 1)}},
      {"a series skill at a level where it does not activate is removed",
       {},
       {codeOf(kSeries, 1), codeOf(kSeries, 2), codeOf(kSeries, 3), codeOf(kSeries, 4)},
       false,
       {codeOf(kSeries, 2), codeOf(kSeries, 4)}},
      {"a mark removes the first equal entry",
       {codeOf(kPlain, 1)},
       {slot(2, 1), codeOf(kPlain, 1)},
       true,
       {slot(2, 1), codeOf(kPlain, 1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(extra_skill::entries(c.activated, c.found, c.hide, facts()), c.expected);
  }
}

TEST(ExtraSkillPage, ContinueTakesTheSelectionInAndDropsTheUnchecked) {
  const Codes activated = {codeOf(kPlain, 2), slot(1, 1)};
  struct Case {
    const char* name;
    std::int64_t selection;
    Codes canceled;
    Codes expected;
  };
  const std::vector<Case> cases = {
      {"nothing selected, nothing unchecked: the same search again", 0, {}, activated},
      {"the same level is not taken", codeOf(kPlain, 2), {}, activated},
      {"a lower level is not taken", codeOf(kPlain, 1), {}, activated},
      {"a higher level replaces the lower and goes to the end",
       codeOf(kPlain, 3),
       {},
       {slot(1, 1), codeOf(kPlain, 3)}},
      {"a new key is appended", codeOf(kSmall, 1), {}, {codeOf(kPlain, 2), slot(1, 1), codeOf(kSmall, 1)}},
      {"a more spare slots entry replaces its kind", slot(1, 2), {}, {codeOf(kPlain, 2), slot(1, 2)}},
      {"unchecked entries leave", codeOf(kSmall, 1), {codeOf(kPlain, 2)}, {slot(1, 1), codeOf(kSmall, 1)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(extra_skill::continueActivated(activated, c.selection, c.canceled), c.expected);
  }
}

TEST(ExtraSkillPage, UpdateConditionsWritesEveryActivatedEntry) {
  SimulatorPreset preset;
  preset.skill.push_back(std::make_shared<SkillCondition>(kPlain, 1));
  const SharedList<std::int64_t> slots = preset.emptyslot;
  // Whether unchecked on the page or not, every activated entry is written; weapon-type size 1
  // with count 2 goes to element 4.
  extra_skill::applyActivated(preset, {codeOf(kPlain, 3), slot(5, 2), codeOf(kSmall, 2), slot(2, 1)});
  EXPECT_EQ(preset.toJson()["skill"], nlohmann::ordered_json::parse("[[7,3],[9,2]]"));
  EXPECT_EQ(*preset.emptyslot, (Codes{0, 1, 0, 0, 2, 0, 0, 0}));
  EXPECT_TRUE(preset.emptyslot.sharesWith(slots));

  // The conditions of a continued search take the same writes, on their own copy.
  ConditionData conditions = SimulatorPreset().toConditionData().copy();
  extra_skill::applyActivated(conditions, {slot(3, 4), codeOf(kSmall, 1)});
  ASSERT_EQ(conditions.skillConditions.size(), 1u);
  EXPECT_EQ(conditions.skillConditions[0]->level, 1);
  EXPECT_EQ(conditions.emptySlotsConditions[2], 4);
}

}  // namespace
