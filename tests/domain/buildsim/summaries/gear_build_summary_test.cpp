// The found-build summary over small in-memory tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <utility>
#include <vector>

#include "domain/buildsim/id_map_entries.h"
#include "domain/buildsim/summaries/gear_build_summary.h"
#include "domain/buildsim/summaries/summary_tables.h"
#include "support/console_capture.h"

namespace {

using summary_test::kArmourKind;
using summary_test::kWeaponKind;
using SkillList = std::vector<std::pair<std::int64_t, std::int64_t>>;

std::shared_ptr<GearData> gearOf(std::int64_t part, std::array<std::int64_t, 3> slots,
                                 const SkillList& skills = {}, std::int64_t def = 0,
                                 std::array<std::int64_t, 5> resists = {},
                                 std::array<std::int64_t, 3> types = {}) {
  auto gear = std::make_shared<GearData>();
  gear->part = part;
  gear->slotLevel = slots;
  gear->slotType = types;
  for (const auto& [id, level] : skills) gear->skills.insert_or_assign(id, level);
  gear->def = def;
  gear->resists = resists;
  return gear;
}

std::shared_ptr<GearTemplateData> templateOf(std::int64_t part, std::int64_t maxDef,
                                             const SkillList& skills) {
  auto gear = std::make_shared<GearTemplateData>(part, maxDef, -1);
  for (const auto& [id, level] : skills) gear->skills.insert_or_assign(id, level);
  gear->resists = {9, 9, 9, 9, 9};
  gear->def = 77;
  gear->slotLevel = {2, 0, 0};
  return gear;
}

IdMap<std::int64_t> mapOf(const SkillList& entries) {
  IdMap<std::int64_t> map;
  for (const auto& [key, value] : entries) map.insert_or_assign(key, value);
  return map;
}

SkillList detailsOf(const std::vector<GemNumberSelection>& details) {
  SkillList list;
  for (const auto& d : details) list.emplace_back(d.defineId, d.number);
  return list;
}

class FoundBuildSummary : public ::testing::Test {
 protected:
  // Skills 1 and 2 are categories 1 and 2; 20 and 21 weapon-slot skills (category 3); 111 the
  // series skill. Decorations 5xx are armour kind, 6xx and 701 weapon kind; 602 carries 21 and 10
  // and is the source of template -211.
  void SetUp() override {
    summary_test::addSkillsAndDecorations(data,
                                          {{1, 1, 3},
                                           {2, 2, 7},
                                           {10, 0, 7},
                                           {11, 0, 3},
                                           {20, 3, 5},
                                           {21, 3, 5},
                                           {30, 0, 7},
                                           {40, 0, 7},
                                           {111, 0, 5}},
                                          {{501, 1, kArmourKind, 10, 1},
                                           {502, 2, kArmourKind, 11, 1},
                                           {601, 1, kWeaponKind, 20, 1},
                                           {602, 3, kWeaponKind, 21, 1, 10, 1},
                                           {701, 2, kWeaponKind, 21, 1}});
    GearBuildSummary::setTemplateSourceLookup([](std::int64_t id) -> std::optional<GemPrepareData> {
      if (id != -211) return std::nullopt;
      GemPrepareData source;
      source.gemId = 602;
      source.gemSize = 3;
      source.skillId1 = 21;
      source.skillLevel1 = 1;
      source.skillId2 = 10;
      source.skillLevel2 = 1;
      source.decorType = 0;
      return source;
    });
  }
  void TearDown() override { GearBuildSummary::setTemplateSourceLookup(nullptr); }

  static GearBuildSummary summarise(GearBuild build) {
    GearBuildSummary s(std::move(build));
    s.summary();
    return s;
  }

  GameTables data;
};

TEST_F(FoundBuildSummary, SecondSummaryKeepsTheFirstRunsFields) {
  GearBuild build;
  build.gears[0] = gearOf(0, {1, 0, 0}, {{10, 2}}, 50, {1, 2, 3, 4, 5});
  build.gems = mapOf({{501, 1}});
  GearBuildSummary s(std::move(build));
  EXPECT_FALSE(s.summarized);
  s.summary();
  ASSERT_TRUE(s.summarized);
  const auto resists = s.resists;
  const auto slots = s.emptySlots;
  const auto details = detailsOf(s.skillDetails);
  EXPECT_EQ(details, (SkillList{{10, 3}}));
  EXPECT_EQ(s.defence, 50);

  s.build.gears[0] = gearOf(0, {4, 4, 4}, {{30, 1}}, 99);
  s.build.gems.clear();
  s.summary();
  EXPECT_EQ(s.resists, resists);
  EXPECT_EQ(s.emptySlots, slots);
  EXPECT_EQ(detailsOf(s.skillDetails), details);
  EXPECT_EQ(entriesOf(s.skills), details);
  EXPECT_EQ(s.defence, 50);
  EXPECT_EQ(s.emptySlotSum, 0);
}

TEST_F(FoundBuildSummary, TemplateGearAddsOnlyTheArmoursMaxDefence) {
  GearBuild build;
  // Three real pieces with the series skill and a template that lists it too: still three.
  for (std::int64_t part = 1; part <= 3; ++part)
    build.gears[part] = gearOf(part, {0, 0, 0}, {{111, 1}, {30, 1}}, 10, {1, 0, 0, 0, 2});
  build.gears[0] = templateOf(0, 120, {{111, 1}, {10, 1}});
  build.gears[4] = templateOf(4, 80, {{111, 1}});
  build.gears[5] = templateOf(5, 40, {{40, 2}});
  build.gears[6] = templateOf(6, 60, {{20, 1}});
  const GearBuildSummary s = summarise(std::move(build));
  EXPECT_EQ(s.defence, 120 + 80 + 3 * 10);
  EXPECT_EQ(s.resists, (std::array<std::int64_t, 5>{3, 0, 0, 0, 6}));
  EXPECT_EQ(detailsOf(s.skillDetails), (SkillList{{30, 3}, {111, 3}}));
}

TEST_F(FoundBuildSummary, SeriesSkillOnFourOrFivePiecesRaisesTheArmoursOtherSkills) {
  struct Case {
    std::int64_t pieces;
    std::int64_t bonus;
  };
  for (const Case c : {Case{3, 0}, Case{4, 1}, Case{5, 2}}) {
    SCOPED_TRACE(c.pieces);
    GearBuild build;
    for (std::int64_t part = 0; part < c.pieces; ++part) {
      SkillList skills{{111, 1}, {30, 1}};
      if (part == 0) skills.emplace_back(40, 1);
      build.gears[part] = gearOf(part, {1, 0, 0}, skills);
    }
    build.gears[5] = gearOf(5, {0, 0, 0}, {{11, 1}});
    build.gears[6] = gearOf(6, {0, 0, 0}, {{20, 1}});
    build.gems = mapOf({{501, 1}});
    const GearBuildSummary s = summarise(std::move(build));
    // Skill 30 sits on every piece and still gets the bonus once; the series skill, the
    // talisman's, the weapon's and the decoration's skills get none.
    EXPECT_EQ(
        detailsOf(s.skillDetails),
        (SkillList{{10, 1}, {11, 1}, {20, 1}, {30, c.pieces + c.bonus}, {40, 1 + c.bonus}, {111, c.pieces}}));
  }
}

TEST_F(FoundBuildSummary, LevelsStopAtTheSkillsCap) {
  GearBuild build;
  build.gears[0] = gearOf(0, {0, 0, 0}, {{1, 3}, {2, 4}, {11, 2}, {10, 3}});
  build.gears[1] = gearOf(1, {0, 0, 0}, {{1, 3}, {2, 3}, {11, 2}, {10, 4}});
  const GearBuildSummary s = summarise(std::move(build));
  // Categories 1 and 2 stop at 5 whatever their level rows; others at their number of levels.
  EXPECT_EQ(detailsOf(s.skillDetails), (SkillList{{1, 5}, {2, 5}, {10, 7}, {11, 3}}));
  EXPECT_EQ(entriesOf(s.skills), (SkillList{{1, 5}, {2, 5}, {11, 3}, {10, 7}}));
}

TEST_F(FoundBuildSummary, SmallDecorationsTakeTheSmallestFreeSlotFirst) {
  GearBuild build;
  build.gears[0] = gearOf(0, {1, 2, 2});
  build.gears[1] = gearOf(1, {3, 0, 0});
  build.gears[6] = gearOf(6, {1, 2, 0});
  // Counted in this order; placed by size: 501 x2 fills the size-1 slot and one size-2 slot, then
  // 502 the other size-2 slot; 601 takes the weapon's size-1 slot.
  build.gems = mapOf({{502, 1}, {601, 1}, {501, 2}});
  const GearBuildSummary s = summarise(std::move(build));
  EXPECT_EQ(s.emptySlots, (std::array<std::int64_t, 9>{3, 0, 0, 1, 0, 0, 1, 0, 0}));
  EXPECT_EQ(s.emptySlotSum, 2);
  EXPECT_EQ(detailsOf(s.skillDetails), (SkillList{{10, 2}, {11, 1}, {20, 1}}));
}

TEST_F(FoundBuildSummary, WithoutDecorationsEveryCountedSlotIsFree) {
  GearBuild build;
  build.gears[0] = gearOf(0, {4, 1, 0});
  build.gears[2] = gearOf(2, {2, 0, 0});
  build.gears[5] = gearOf(5, {2, 1, 0}, {}, 0, {}, {1, 0, 0});
  build.gears[6] = gearOf(6, {3, 0, 0});
  const GearBuildSummary s = summarise(build);
  EXPECT_EQ(s.emptySlots, build.getSlotLevelSum());
  EXPECT_EQ(s.emptySlots, (std::array<std::int64_t, 9>{6, 2, 1, 0, 1, 0, 1, 1, 0}));
  EXPECT_EQ(s.emptySlotSum, 6);
}

TEST_F(FoundBuildSummary, ExtraSkillsListFreeCellsThenSkills) {
  GearBuild build;
  build.gears[0] = gearOf(0, {1, 3, 3}, {{30, 1}, {10, 2}});
  build.gears[6] = gearOf(6, {2, 0, 0});
  const GearBuildSummary s = summarise(std::move(build));
  struct Case {
    SkillList wanted;
    std::vector<std::int64_t> codes;
  };
  const std::vector<Case> cases{
      {{}, {-99, -298, -599, 1002, 3001}},
      // A cell is listed with its whole free count once it has more than wanted.
      {{{-3, 1}, {10, 1}}, {-99, -298, -599, 1002, 3001}},
      {{{-1, 1}, {-3, 2}, {-6, 1}, {10, 2}, {30, 0}}, {3001}},
      {{{-1, 1}, {-3, 2}, {-6, 1}, {10, 2}, {30, 1}}, {}},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(s.extraSkills(mapOf(cases[i].wanted)), cases[i].codes);
  }
  // A code splits by floor division: -298 is cell 3 with 2 free.
  const std::int64_t code = -298;
  const std::int64_t id = code >= 0 ? code / 100 : -((-code + 99) / 100);
  EXPECT_EQ(id, -3);
  EXPECT_EQ(code - id * 100, 2);
}

TEST_F(FoundBuildSummary, SkillDetailsSplitByWeaponSlotSkills) {
  GearBuild build;
  build.gears[0] = gearOf(0, {0, 0, 0}, {{30, 1}, {21, 1}, {10, 2}});
  build.gears[6] = gearOf(6, {0, 0, 0}, {{20, 1}});
  const GearBuildSummary s = summarise(std::move(build));
  EXPECT_EQ(detailsOf(s.getSkillDetails()), (SkillList{{10, 2}, {20, 1}, {21, 1}, {30, 1}}));
  EXPECT_EQ(detailsOf(s.getSkillDetails(true)), (SkillList{{20, 1}, {21, 1}}));
  EXPECT_EQ(detailsOf(s.getSkillDetails(false)), (SkillList{{10, 2}, {30, 1}}));
}

TEST_F(FoundBuildSummary, FromBuildWeaponSwapsTheWeaponAndItsDecorations) {
  GearBuild a;
  a.gears[0] = gearOf(0, {1, 1, 0});
  a.gears[6] = gearOf(6, {1, 3, 0}, {{20, 1}});
  // -211 stands for 602 (weapon kind) and goes; -301 has no source, so its kind is unknown and it
  // stays with a's armour decorations.
  a.gems = mapOf({{501, 1}, {601, 1}, {-211, 1}, {-301, 1}});
  GearBuild b;
  b.gears[6] = gearOf(6, {2, 1, 0}, {{21, 1}});
  b.gems = mapOf({{502, 1}, {701, 1}, {601, 2}, {-211, 1}});
  GearBuildSummary sa = summarise(a);
  const GearBuildSummary sb = summarise(b);

  const auto combined = GearBuildSummary::fromBuildWeapon(sa, sb);
  EXPECT_FALSE(combined->summarized);
  EXPECT_EQ(combined->build.gears[6], b.gears[6]);
  EXPECT_EQ(combined->build.gears[0], a.gears[0]);
  EXPECT_EQ(entriesOf(combined->build.gems), (SkillList{{501, 1}, {-301, 1}, {701, 1}, {601, 2}, {-211, 1}}));
  EXPECT_EQ(combined->skillDetails.size(), 0u);
  EXPECT_EQ(entriesOf(sa.build.gems), entriesOf(a.gems));

  combined->summary();
  // Weapon slots 2 and 1: 601 x2 takes size 1 then moves up, 701 and -211 (size 3) find nothing
  // left, which is logged; the armour's size-1 slots hold 501 and nothing else.
  EXPECT_EQ(combined->emptySlots[1], 1);
  EXPECT_EQ(detailsOf(combined->skillDetails), (SkillList{{10, 1}, {20, 2}, {21, 3}, {30, 1}}));
}

TEST_F(FoundBuildSummary, DecorationsThatDoNotFitStopAtTheLargestSlotOfTheirKind) {
  LogLines log;
  GearBuild build;
  build.gears[0] = gearOf(0, {4, 4, 0});
  build.gears[6] = gearOf(6, {1, 1, 0});
  build.gems = mapOf({{601, 3}, {701, 1}, {-301, 2}, {999, 1}});
  const GearBuildSummary s = summarise(std::move(build));
  // The weapon's two size-1 slots are taken; the rest is dropped: nothing spills into the armour's
  // size-4 slots or past cell 8.
  EXPECT_EQ(s.emptySlots, (std::array<std::int64_t, 9>{2, 0, 0, 0, 2, 0, 0, 0, 0}));
  // The template without a source still counts its skill; the decoration without a row nothing.
  EXPECT_EQ(detailsOf(s.skillDetails), (SkillList{{20, 3}, {21, 1}, {30, 2}}));
  auto logged = [&log](const std::string& part) {
    return std::count_if(log.records.begin(), log.records.end(),
                         [&part](const std::string& r) { return r.find(part) != std::string::npos; });
  };
  EXPECT_EQ(logged("WARNING decoration 601: 1 of 3"), 1);
  EXPECT_EQ(logged("WARNING decoration 701: 1 of 1"), 1);
  EXPECT_EQ(logged("WARNING template decoration -301"), 1);
  EXPECT_EQ(logged("WARNING decoration 999 has no row"), 1);
}

}  // namespace
