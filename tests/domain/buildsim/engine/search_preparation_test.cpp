/*
 * Checks how a test job's gear, wanted skills and preset become a BuildPreparation: which pieces
 * turn into search candidates, which stay fixed, how slot-only pieces pool into templates, how
 * decorations are allowed and what gets logged. Most rules run as a table of cases. Each case has
 * a setup that edits a fresh copy of baseJob() and a check that reads the result through
 * candidatesOf and candidatesOfPart. The later tests call BuildBranch::analyze on the job's load
 * directly. They check that the preparation shares the load's cached tables, and that
 * withBonusGear gives the same bonus-stage preparation that analyze reads from the tables.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "domain/buildsim/engine/build_branch.h"
#include "domain/buildsim/engine/oracle_job.h"
#include "domain/buildsim/engine/search_fixture.h"
#include "domain/buildsim/engine/test_job.h"

namespace {

// Skills of the small jobs: 12 and 13 armour skills, 40 a weapon skill, 111 the bonus skill.
TestJob baseJob() {
  TestJob job;
  // Every case starts from these four skills, so a case only adds gear, wants and preset values;
  // the worked ratings below use skill 12's 0.5 and skill 13's 1.0.
  job.skill(12, 0.5, 0, 1).skill(13, 1.0, 0, 2).skill(40, 0.5, 3, 1).skill(111, 1.0, 0, 1);
  return job;
}

// One table row: setup edits the job before prepare(), check inspects the result, and name labels
// failures through SCOPED_TRACE.
struct PreparationCase {
  const char* name;
  std::function<void(TestJob&)> setup;
  std::function<void(const BuildPreparation&)> check;
};

TEST(SearchPreparation, CandidateRules) {
  const PreparationCase cases[] = {
      {"a locked piece of a disallowed tier leaves its part empty",
       [](TestJob& j) {
         // Piece 102 carries the wanted skill, yet the check expects part 0 empty: once the locked
         // piece is refused, the part offers nothing else either.
         j.armour(101, 0, {1, 0, 0}, {}, 9).armour(102, 0, {0, 0, 0}, {{12, 1}}).want(12, 1);
         j.preset.lockGear[0] = 101;
         // Only tiers 0 and 1 are allowed, so piece 101 and its lock are refused.
         j.preset.hr = SharedList<std::int64_t>{0, 1};
       },
       [](const BuildPreparation& p) {
         EXPECT_EQ(p.build.gears[0], nullptr);
         EXPECT_TRUE(candidatesOfPart(p, 0).empty());
       }},
      {"a wanted level 0 removes every carrier, fixed gear included",
       [](TestJob& j) {
         // Pieces 101 and 102 carry skill 12, which is wanted at level 0; 103 carries only skill
         // 13, wanted at 1, and must survive.
         j.armour(101, 0, {}, {{12, 1}}).armour(102, 1, {1, 0, 0}, {{12, 1}}).armour(103, 1, {}, {{13, 1}});
         j.want(12, 0).want(13, 1);
         j.preset.lockGear[0] = 101;
       },
       [](const BuildPreparation& p) {
         // The lock on 101 is dropped too, because its skill is unwanted.
         EXPECT_EQ(p.build.gears[0], nullptr);
         EXPECT_TRUE(candidatesOf(p, 102).empty());
         EXPECT_EQ(candidatesOf(p, 103).size(), 1u);
       }},
      {"locking an owned talisman skips every game talisman",
       [](TestJob& j) {
         j.amulet(201, {{12, 1}}).ownTalisman(5, {{12, 1}}, {1, 0, 0}, {0, 0, 0}).want(12, 1);
         // A negative lock id picks the owned talisman with that id; a positive one, as in the
         // next case, picks a game talisman.
         j.preset.lockGear[5] = -5;
       },
       [](const BuildPreparation& p) {
         ASSERT_NE(p.build.gears[5], nullptr);
         EXPECT_TRUE(p.build.gears[5]->custom);
         // 0.5 for skill 12 counted at level 1, plus 1 for its size-1 slot: 0.5 x 1 + 1 = 1.5.
         EXPECT_EQ(p.build.gears[5]->amSkillSV, 1.5);
         EXPECT_TRUE(candidatesOfPart(p, 5).empty());
       }},
      {"locking a game talisman skips every owned talisman",
       [](TestJob& j) {
         j.amulet(201, {{12, 1}}).ownTalisman(5, {{12, 1}}, {1, 0, 0}, {0, 0, 0}).want(12, 1);
         j.preset.lockGear[5] = 201;
       },
       [](const BuildPreparation& p) {
         ASSERT_NE(p.build.gears[5], nullptr);
         EXPECT_EQ(p.build.gears[5]->gearId, 201);
         EXPECT_TRUE(candidatesOfPart(p, 5).empty());
       }},
      {"a game talisman of weapon skills only is no candidate",
       [](TestJob& j) {
         // 202 gives only weapon skill 40; 203 gives skill 40 and armour skill 12, so it alone is
         // kept.
         j.amulet(202, {{40, 1}}).amulet(203, {{40, 1}, {12, 2}}).want(40, 1).want(12, 1);
       },
       [](const BuildPreparation& p) {
         EXPECT_TRUE(candidatesOf(p, 202).empty());
         ASSERT_EQ(candidatesOf(p, 203).size(), 1u);
         EXPECT_EQ(candidatesOf(p, 203)[0]->wpSkillSV, 0.5);
         // The two ratings are kept apart: 0.5 from skill 40 on the weapon side and 0.5 from skill
         // 12, counted only up to its wanted level 1, on the armour side.
         EXPECT_EQ(candidatesOf(p, 203)[0]->amSkillSV, 0.5);
       }},
      {"mode 0 without a wanted weapon skill: slot-only weapons are no candidates",
       [](TestJob& j) {
         // All three weapons have slots but no skills, and no weapon skill is wanted, so part 6
         // ends empty.
         j.weapon(301, 0, {1, 0, 0}).weapon(302, 0, {1, 0, 0}).weapon(303, 0, {2, 0, 0}).want(12, 1);
       },
       [](const BuildPreparation& p) { EXPECT_TRUE(candidatesOfPart(p, 6).empty()); }},
      {"mode 0 with a wanted weapon skill: slot-only weapons gather by layout",
       [](TestJob& j) {
         // 301 and 302 share type 0 and layout 1-0-0, so they pool; 303 has a layout of its own,
         // 304 is of type 1, and 305 carries skill 40.
         j.weapon(301, 0, {1, 0, 0}, {}, 1, 5).weapon(302, 0, {1, 0, 0}, {}, 1, 9).weapon(303, 0, {2, 0, 0});
         j.weapon(304, 1, {1, 0, 0}).weapon(305, 0, {1, 0, 0}, {{40, 2}}).want(40, 1);
       },
       [](const BuildPreparation& p) {
         auto weapons = candidatesOfPart(p, 6);
         ASSERT_EQ(weapons.size(), 3u);
         // The skilled weapon comes first in the part's list, ahead of the pooled template and
         // 303.
         EXPECT_EQ(weapons[0]->gearId, 305);
         // The pooled template is listed under id -1, not under 301 or 302.
         auto* templ = dynamic_cast<const GearTemplateData*>(candidatesOf(p, -1).at(0));
         ASSERT_NE(templ, nullptr);
         EXPECT_EQ(templ->slotLevel, (std::array<std::int64_t, 3>{1, 0, 0}));
         EXPECT_EQ(templ->slotNumL1, (std::array<std::int64_t, 2>{0, 1}));
         EXPECT_EQ(templ->weaponType, 0);
         // The template keeps the larger of the two pieces' last arguments, 5 and 9.
         EXPECT_EQ(templ->maxDef, 9);
         EXPECT_EQ(templ->wpSkillSV, 1.0);
         EXPECT_EQ(candidatesOf(p, 303).size(), 1u);
         EXPECT_TRUE(candidatesOf(p, 304).empty());
       }},
      {"no decorations at all wins over unlimited",
       [](TestJob& j) {
         j.decor(33554433, 1);
         // The first two entries turn decorations off entirely, and the check expects that to
         // override any unlimited allowance.
         j.preset.decor = SharedList<std::int64_t>{1, 1, 0};
       },
       [](const BuildPreparation& p) {
         EXPECT_EQ(p.defaultGemNum, 0);
         EXPECT_TRUE(p.gems.empty());
       }},
      {"skill 111 at level 5 raises every wanted skill by 2",
       [](TestJob& j) {
         // The {0, 0} pair is an empty skill entry; the check expects it to stay in the piece's
         // skill map.
         j.armour(101, 0, {1, 0, 0}, {{12, 2}, {0, 0}}).want(12, 1).want(111, 5);
       },
       [](const BuildPreparation& p) {
         // Skill 111 at level 5 gives 2; k in the formula below is this 2, and m is skill 12
         // counted up to its wanted level 1.
         EXPECT_EQ(p.skillIncreaseLevel, 2);
         const GearData* gear = candidatesOf(p, 101).at(0);
         // SV x (m + k) + k, then the slot; every slot entry, size 0 included, counts in its cell.
         EXPECT_DOUBLE_EQ(gear->amSkillSV, 0.5 * 3 + 2 + 1);
         EXPECT_EQ(gear->skillSlotSV, (std::vector<double>{2, 3 + 1, 0, 0, 0, 0}));
         // Empty entries are kept in the skill map.
         EXPECT_EQ(gear->skills.at(0), 0);
         EXPECT_EQ(gear->skills.at(12), 2);
       }},
      {"two skill-less pieces of one layout become one template, a single piece stays itself",
       [](TestJob& j) {
         // 401 and 402 share part 2 and layout 2-1-0 and carry no skills; 403 is alone on its
         // layout in part 3.
         j.armour(401, 2, {2, 1, 0}, {}, 1, 50)
             .armour(402, 2, {2, 1, 0}, {}, 1, 70)
             .armour(403, 3, {1, 0, 0}, {}, 1, 10);
         j.want(12, 1);
       },
       [](const BuildPreparation& p) {
         auto part2 = candidatesOfPart(p, 2);
         ASSERT_EQ(part2.size(), 1u);
         auto* templ = dynamic_cast<const GearTemplateData*>(part2[0]);
         ASSERT_NE(templ, nullptr);
         // The template takes the higher of 50 and 70.
         EXPECT_EQ(templ->maxDef, 70);
         EXPECT_EQ(templ->amSkillSV, 2.0);
         EXPECT_EQ(templ->slotNumL1, (std::array<std::int64_t, 2>{2, 0}));
         EXPECT_EQ(templ->skillSlotSV, (std::vector<double>{1, 1, 1, 0, 0, 0}));
         EXPECT_FALSE(templ->name.has_value());
         EXPECT_EQ(candidatesOf(p, 403).size(), 1u);
       }},
      {"an owned talisman with an armour skill and a weapon-type slot gives two candidates",
       [](TestJob& j) {
         // The skill-bearing record and the record of the slots alone are both kept, because the
         // talisman also has a weapon-type slot.
         j.ownTalisman(7, {{12, 1}, {0, 0}}, {1, 0, 0}, {1, 0, 0}).want(12, 1);
       },
       [](const BuildPreparation& p) {
         auto both = candidatesOf(p, 7);
         ASSERT_EQ(both.size(), 2u);
         EXPECT_EQ(both[0]->wpSkillSV, 1.0);
         EXPECT_EQ(both[0]->amSkillSV, 0.5);
         EXPECT_EQ(both[0]->slotNumL1, (std::array<std::int64_t, 2>{0, 1}));
         EXPECT_EQ(both[1]->wpSkillSV, 0.0);
         EXPECT_EQ(both[1]->slotNumL1, (std::array<std::int64_t, 2>{0, 0}));
         // The skill-less record is named after its slot layout, not after the talisman, and drops
         // the empty skill 0 entry.
         EXPECT_EQ(both[1]->name, "护石[ 1  0 ]");
         EXPECT_FALSE(both[1]->skills.contains(0));
         EXPECT_TRUE(both[1]->custom);
       }},
      {"wanted free slots of sizes 1-3 add to the required value, size 4 does not",
       [](TestJob& j) { j.preset.emptyslot = SharedList<std::int64_t>{1, 2, 3, 4, 5, 6, 7, 8}; },
       [](const BuildPreparation& p) {
         // The allowance is given as a list of eight values; the name says size-4 entries add
         // nothing, and the expected pair reflects that.
         EXPECT_EQ(p.emptySlotsWorthSp, (std::array<double, 2>{18.0, 6.0}));
       }},
      {"a skill-less talisman with sizes 1,2,0 lands on layout 2-1-0 with its flags",
       [](TestJob& j) {
         // The slot sizes 1, 2, 0 are sorted largest first, and each flag moves with its slot: the
         // flag 1 of the size-1 slot ends at the middle position, giving 0-1-0.
         j.ownTalisman(8, {}, {1, 2, 0}, {1, 0, 0}).want(12, 1);
       },
       [](const BuildPreparation& p) {
         // The armour-side record joins first; the weapon-side one of the same talisman is then
         // left out, as a lone bucket entry is only added once per gear id.
         auto found = candidatesOf(p, 8);
         ASSERT_EQ(found.size(), 1u);
         EXPECT_EQ(found[0]->slotLevel, (std::array<std::int64_t, 3>{2, 1, 0}));
         EXPECT_EQ(found[0]->slotType, (std::array<std::int64_t, 3>{0, 1, 0}));
       }},
      {"a slot-only piece with a size-4 slot stays a candidate",
       [](TestJob& j) {
         j.armour(501, 4, {4, 1, 0}).want(12, 1);
       },
       [](const BuildPreparation& p) {
         ASSERT_EQ(candidatesOf(p, 501).size(), 1u);
         // The size-4 slot counts in slotNumL2, not in slotNumL1.
         EXPECT_EQ(candidatesOf(p, 501)[0]->slotNumL2, (std::array<std::int64_t, 2>{1, 0}));
       }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case gets a fresh job, so no setup leaks into a later case.
    TestJob job = baseJob();
    c.setup(job);
    c.check(job.prepare());
  }
}

TEST(SearchPreparation, TemplateWeaponByLayoutIndex) {
  struct Layout {
    std::int64_t index;
    bool weapon;
    std::array<std::int64_t, 2> l1;
  } layouts[] = {{0, false, {}}, {19, true, {0, 3}}, {1, true, {0, 1}}, {-1, false, {}}, {20, false, {}}};
  for (const auto& l : layouts) {
    SCOPED_TRACE(l.index);
    TestJob job = baseJob();
    job.weapon(301, 4, {3, 0, 0}, {{40, 1}}).want(40, 1);
    // The preset fixes a weapon of type 4 with the given layout index, so the real weapon 301 must
    // not stay a part-6 candidate.
    job.preset.weapon = SharedList<std::int64_t>{1, 4, l.index};
    LogCapture log;
    BuildPreparation p = job.prepare();
    EXPECT_TRUE(candidatesOfPart(p, 6).empty());
    const auto& weapon = p.build.gears[6];
    ASSERT_EQ(weapon != nullptr, l.weapon);
    const bool outside = l.index < 0 || l.index > 19;
    EXPECT_EQ(log.at(LogLevel::INFO, "模板武器").size(), outside ? 1u : 0u);
    if (!weapon) continue;
    auto* templ = dynamic_cast<const GearTemplateData*>(weapon.get());
    ASSERT_NE(templ, nullptr);
    EXPECT_EQ(templ->slotNumL1, l.l1);
    // The template rates 3.0 on the weapon side whatever layout it takes.
    EXPECT_EQ(templ->wpSkillSV, 3.0);
    EXPECT_EQ(templ->weaponType, 4);
    EXPECT_EQ(templ->name, "模板装备");
  }
}

TEST(SearchPreparation, DecorationAllowanceByRankTier) {
  struct Tier {
    std::vector<std::int64_t> tiers;
    std::int64_t low, mid, high;  // numbers for rarity 3, 4 and 8
  } rules[] = {{{0}, 2, 0, 0}, {{1}, 2, 2, 0}, {{2}, 2, 2, 2}, {{}, 2, 0, 0}};
  for (const auto& r : rules) {
    TestJob job = baseJob();
    job.decor(1, 3).decor(2, 4).decor(3, 8);
    // Owned counts are inserted out of id order, and id 99 has no known decoration: the result
    // keeps the owned order from 3 onward and drops 99.
    job.userDecors.insert_or_assign(3, 2);
    job.userDecors.insert_or_assign(1, 2);
    job.userDecors.insert_or_assign(2, 2);
    job.userDecors.insert_or_assign(99, 2);
    // The third entry switches to owned counts, so the default allowance is 0 and each allowed
    // decoration takes its owned 2.
    job.preset.decor = SharedList<std::int64_t>{0, 0, 1};
    job.preset.hr = SharedList<std::int64_t>(r.tiers);
    BuildPreparation p = job.prepare();
    EXPECT_EQ(p.defaultGemNum, 0);
    // Every known decoration gets an entry, in the owned order, even when it is not allowed.
    ASSERT_EQ(p.gems.size(), 3u);
    EXPECT_EQ(p.gems.nth(0)->first, 3);
    EXPECT_EQ(p.gems.at(1).number, r.low);
    EXPECT_EQ(p.gems.at(2).number, r.mid);
    EXPECT_EQ(p.gems.at(3).number, r.high);
    EXPECT_EQ(p.gems.at(3).defineId, 3);
  }

  TestJob unlimited = baseJob();
  unlimited.decor(1, 3).decor(3, 8);
  // With no decoration preset, allowed decorations get 999 each, while the rarity-8 one stays at 0
  // under tier 0.
  unlimited.preset.hr = SharedList<std::int64_t>{0};
  BuildPreparation p = unlimited.prepare();
  EXPECT_EQ(p.defaultGemNum, 999);
  EXPECT_EQ(p.gems.at(1).number, 999);
  EXPECT_EQ(p.gems.at(3).number, 0);

  TestJob ownedDefault = baseJob();
  // All three entries 0 also gives the unlimited default of 999.
  ownedDefault.preset.decor = SharedList<std::int64_t>{0, 0, 0};
  EXPECT_EQ(ownedDefault.prepare().defaultGemNum, 999);
}

TEST(SearchPreparation, TakesTheJobOverAndLogs) {
  TestJob job = baseJob();
  // Skill 12 is wanted twice, at 2 and then 1; the conditions keep level 2 in its first-wanted
  // place, giving three skills.
  job.armour(101, 0, {1, 0, 0}, {{12, 1}}).want(12, 2).want(40, 1).want(12, 1).want(13, 3);
  job.ownTalisman(7, {{12, 1}}, {1, 0, 0}, {1, 0, 0});
  job.preset.lockGear[0] = 101;
  job.preset.max = 321;
  job.algorithmVersion = 4;
  LogCapture log;
  const WorkerLoad load = job.load();
  // analyze gives one preparation for this job; the test takes it whole to check the fields copied
  // from the job and the load.
  std::vector<BuildPreparation> all = BuildBranch::analyze(load);
  ASSERT_EQ(all.size(), 1u);
  const BuildPreparation& p = all.front();

  EXPECT_EQ(p.maxResultNum, 321);
  EXPECT_EQ(p.algorithmVersion, 4);
  EXPECT_EQ(p.dataset, (std::vector<std::int64_t>{1, 1, 1, 1}));
  // The preparation shares the load's cached tables by pointer; equal addresses prove nothing was
  // rebuilt.
  EXPECT_EQ(p.skillSV.get(), load.wc.cachedSkillSV.get());
  EXPECT_EQ(p.cachedGearNames.get(), load.wc.cachedGearNames.get());
  EXPECT_EQ(p.skillL1DecorMap.get(), load.wc.cachedL1DecorsMapBySkillId.get());
  // The highest level per skill, in the order first wanted.
  ASSERT_EQ(p.skillConditions.size(), 3u);
  EXPECT_EQ(p.skillConditions.nth(0)->first, 12);
  EXPECT_EQ(p.skillConditions.at(12).level, 2);
  ASSERT_NE(p.build.gears[0], nullptr);

  // A diagnostic for the log, not the console.
  EXPECT_EQ(log.at(LogLevel::FINE, "分支计算:"), (std::vector<std::string>{"分支计算:1"}));
  auto fixed = log.at(LogLevel::FINER, "固定配装装备: ");
  ASSERT_EQ(fixed.size(), 1u);
  // The fixed piece is logged as JSON, so its id shows as "id":101.
  EXPECT_NE(fixed[0].find("\"id\":101"), std::string::npos);
  auto weaponSide = log.at(LogLevel::FINEST, "添加备选装备(武器护石): ");
  auto armourSide = log.at(LogLevel::FINEST, "添加备选装备(防具护石): ");
  ASSERT_EQ(weaponSide.size(), 1u);
  ASSERT_EQ(armourSide.size(), 1u);
  // A talisman's line names its slot layout, not the talisman: a worker request folds the lines
  // of talismans alike into one with a count.
  EXPECT_EQ(weaponSide[0], "添加备选装备(武器护石): [1, 0, 0]");

  TestJob skillLess = baseJob();
  // A skill-less owned talisman goes into the armour template bucket first and then the weapon
  // one, each logged by its layout.
  skillLess.ownTalisman(8, {}, {2, 1, 0}, {0, 1, 0}).want(12, 1);
  LogCapture bucketLog;
  skillLess.prepare();
  EXPECT_EQ(bucketLog.at(LogLevel::FINEST, "添加装备至"),
            (std::vector<std::string>{"添加装备至防具模板: [2, 1, 0]", "添加装备至武器模板: [2, 1, 0]"}));
}

}  // namespace

// The bonus stage's preparation made from the complete search's (which set the pieces that give
// only skill 111 aside) is the one the job's tables give: the same candidates in the same order,
// with the same ratings; and the complete search's gear is left as it was.
TEST(SearchPreparation, BonusGearAddedToTheCompleteSearchsPreparation) {
  QuietConsole quiet;
  int withBonusGear = 0;
  // Forty seeds times three job shapes cover plain, unarmoured and talisman bonus setups.
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    SCOPED_TRACE("seed " + std::to_string(seed));
    for (const oracle_job::OracleJob& oracle :
         {oracle_job::makeJob(seed, true), oracle_job::makeBonusJob(seed, oracle_job::BonusShape::kUnarmoured),
          oracle_job::makeBonusJob(seed, oracle_job::BonusShape::kTalisman)}) {
      const WorkerLoad load = oracle.job.load();
      const BuildPreparation complete = BuildBranch::analyze(load, true).front();
      // The dump taken before withBonusGear is compared at the end, so the complete preparation
      // must not change.
      const std::string before = complete.toJson().dump();
      const BuildPreparation made = BuildBranch::withBonusGear(complete);
      const BuildPreparation read = BuildBranch::analyze(load, true, true).front();
      // Whole-preparation JSON must match, and bonusGear is then compared piece by piece, since
      // the dump alone is not checked to hold it.
      EXPECT_EQ(made.toJson().dump(), read.toJson().dump());
      ASSERT_EQ(made.bonusGear.size(), read.bonusGear.size());
      for (std::size_t i = 0; i < made.bonusGear.size(); ++i)
        EXPECT_EQ(made.bonusGear[i]->toJson().dump(), read.bonusGear[i]->toJson().dump());
      EXPECT_EQ(complete.toJson().dump(), before);
      withBonusGear += made.bonusGear.empty() ? 0 : 1;
    }
  }
  // At least one job must really have bonus gear, or every comparison above could pass on empty
  // lists.
  EXPECT_GT(withBonusGear, 0);
}
