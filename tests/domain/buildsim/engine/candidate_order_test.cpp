/*
 * Tests how BuildPreparation::prepareGearCache orders candidates and fills their derived values,
 * and how a preparation serializes. Each test builds gears with the candidate helper, runs
 * prepareGearCache, then reads the resulting order through idsOf or the fields it set:
 * firstArmorIndex, weaponComboBestSVSum and slotRating. The checks cover which parts lead the
 * order, the sort keys and how version 3 differs, stability on ties, and ratings that take the
 * maximum over the candidates from a position onwards. The last test checks toJson's key order and
 * defaults, and the logged fallback of getSkillSV.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "base/sdk/core/logger.h"
#include "domain/buildsim/engine/build_preparation.h"

namespace {

// Part 6 gets a WeaponData so weapon-only fields exist. Cells shorter than six are padded with
// zeros, so callers give only the leading cells.
std::shared_ptr<GearData> candidate(std::int64_t id, std::int64_t part, double wp, double am,
                                    std::array<std::int64_t, 3> slots = {}, std::vector<double> cells = {}) {
  auto gear = part == 6 ? std::make_shared<WeaponData>() : std::make_shared<GearData>();
  gear->gearId = id;
  gear->part = part;
  gear->wpSkillSV = wp;
  gear->amSkillSV = am;
  gear->slotLevel = slots;
  cells.resize(6, 0.0);
  gear->skillSlotSV = cells;
  return gear;
}

std::vector<std::int64_t> idsOf(const BuildPreparation& p) {
  std::vector<std::int64_t> ids;
  for (const auto& g : p.gears) ids.push_back(g->gearId);
  return ids;
}

// Parts 5 and 6 count as non-armour here: with only those parts the index lands past the end (2),
// and an empty list gives 0.
TEST(CandidateOrder, FirstArmorIndex) {
  BuildPreparation empty;
  empty.prepareGearCache();
  EXPECT_EQ(empty.firstArmorIndex, 0);

  BuildPreparation weaponsOnly;
  weaponsOnly.gears = {candidate(1, 6, 1.0, 0), candidate(2, 5, 2.0, 1.0)};
  weaponsOnly.prepareGearCache();
  EXPECT_EQ(weaponsOnly.firstArmorIndex, 2);

  BuildPreparation mixed;
  mixed.gears = {candidate(1, 0, 0, 3.0), candidate(2, 6, 1.0, 0), candidate(3, 1, 0, 1.0)};
  mixed.prepareGearCache();
  // The weapon moves ahead of the part 0 piece even though the armour has the larger amSkillSV.
  EXPECT_EQ(idsOf(mixed), (std::vector<std::int64_t>{2, 1, 3}));
  EXPECT_EQ(mixed.firstArmorIndex, 1);
}

TEST(CandidateOrder, PartnerValuesOfWeaponsAndTalismans) {
  BuildPreparation p;
  p.gears = {candidate(2, 5, 1.5, 0.5), candidate(1, 6, 2.0, 0), candidate(3, 0, 0, 1.0)};
  p.prepareGearCache();
  ASSERT_EQ(idsOf(p), (std::vector<std::int64_t>{1, 2, 3}));
  // The expected numbers show the weapon's 2.0 added to the part 5 candidate's 1.5, giving 3.5.
  // The part 5 candidate keeps its own wpSkillSV of 1.5, and armour gets 0.
  EXPECT_EQ(p.gears[0]->weaponComboBestSVSum, 3.5);
  EXPECT_EQ(p.gears[1]->weaponComboBestSVSum, 1.5);
  EXPECT_EQ(p.gears[2]->weaponComboBestSVSum, 0.0);
}

TEST(CandidateOrder, SortKeysAndVersionThree) {
  // Keys in order: wpSkillSV (not for version 3), amSkillSV, then cells 4, 3 and 2.
  struct Case {
    std::int64_t version;
    std::vector<std::int64_t> expected;
  } cases[] = {{5, {10, 20, 30, 31, 32}}, {3, {20, 30, 31, 32, 10}}};
  for (const auto& c : cases) {
    BuildPreparation p;
    p.algorithmVersion = c.version;
    p.gears = {candidate(32, 1, 0, 1.0, {}, {0, 9, 1, 0, 0}), candidate(20, 5, 0, 2.0),
               candidate(31, 1, 0, 1.0, {}, {0, 0, 0, 1, 0}), candidate(10, 6, 3.0, 0),
               candidate(30, 1, 0, 1.0, {}, {0, 0, 0, 0, 1})};
    p.prepareGearCache();
    EXPECT_EQ(idsOf(p), c.expected) << "version " << c.version;
  }
}

// Under this sort -0.0 counts as smaller than 0.0. Equal keys keep their input order, giving 2, 3
// before 1, 4.
TEST(CandidateOrder, NegativeZeroSortsAfterZeroAndTiesKeepTheirOrder) {
  BuildPreparation p;
  p.gears = {candidate(1, 0, -0.0, 1.0), candidate(2, 0, 0.0, 1.0), candidate(3, 0, 0.0, 1.0),
             candidate(4, 0, -0.0, 1.0)};
  p.prepareGearCache();
  EXPECT_EQ(idsOf(p), (std::vector<std::int64_t>{2, 3, 1, 4}));
  EXPECT_EQ(p.firstArmorIndex, 0);
}

TEST(CandidateOrder, SlotRatingsCoverTheCandidatesFromHereOn) {
  BuildPreparation p;
  auto templ = std::make_shared<GearTemplateData>(2, 50, -1);
  templ->slotLevel = {3, 3, 1};
  templ->amSkillSV = 3.0;
  templ->skillSlotSV = {0, 1, 0, 2, 0, 0};
  p.gears = {candidate(1, 2, 0, 5.0, {2, 0, 0}, {0, 0, 1, 0, 0}), templ,
             candidate(3, 2, 0, 1.0, {4, 1, 0}, {0, 1, 0, 0, 1}),
             candidate(4, 0, 0, 0.5, {1, 1, 0}, {0, 2, 0, 0, 0})};
  p.prepareGearCache();
  ASSERT_EQ(idsOf(p), (std::vector<std::int64_t>{1, -1, 3, 4}));
  for (const auto& gear : p.gears) {
    // Seven entries, one per part 0 to 6, each holding an array of five levels.
    EXPECT_EQ(gear->slotRating.bestSlots.size(), 7u);
    EXPECT_EQ(gear->slotRating.bestSkillSV.size(), 7u);
  }
  // The last candidate's rating holds only its own part.
  const auto& last = p.gears[3]->slotRating;
  for (std::size_t part = 0; part < 7; ++part) {
    EXPECT_EQ(last.bestSlots[part],
              (part == 0 ? std::array<std::int64_t, 5>{0, 2, 0, 0, 0} : std::array<std::int64_t, 5>{}))
        << part;
    EXPECT_EQ(last.bestSkillSV[part],
              (part == 0 ? std::array<double, 5>{0, 2, 0, 0, 0} : std::array<double, 5>{}))
        << part;
  }
  // The template is rated like any candidate of its part: from it on, part 2 offers the template
  // and candidate 3.
  const auto& atTemplate = p.gears[1]->slotRating;
  // The values fit the maximum over candidates of the number of slots at level k or above. The
  // template's slots 3,3,1 give 3,2,2,0 for k = 1 to 4, and candidate 3's slots 4,1,0 give
  // 2,1,1,1. Their element-wise maximum is 3,2,2,1.
  EXPECT_EQ(atTemplate.bestSlots[2], (std::array<std::int64_t, 5>{0, 3, 2, 2, 1}));
  // The same maximum over sums of cells k and above. The template's cells 1,0,2,0 give 3,2,2,0 and
  // candidate 3's cells 1,0,0,1 give 2,1,1,1.
  EXPECT_EQ(atTemplate.bestSkillSV[2], (std::array<double, 5>{0, 3, 2, 2, 1}));
  EXPECT_EQ(p.gears[0]->slotRating.bestSlots[2], (std::array<std::int64_t, 5>{0, 3, 2, 2, 1}));
  EXPECT_EQ(p.gears[0]->slotRating.bestSkillSV[2], (std::array<double, 5>{0, 3, 2, 2, 1}));
  // Part 0's value here comes from candidate 4, the only part 0 candidate from index 0 onwards:
  // two slots at level 1.
  EXPECT_EQ(p.gears[0]->slotRating.bestSlots[0], (std::array<std::int64_t, 5>{0, 2, 0, 0, 0}));
}

TEST(CandidateOrder, PreparationJsonAndUnknownSkillValue) {
  BuildPreparation p;
  p.gems.insert_or_assign(42, GemNumberSelection(42, 3));
  // toJson returns an ordered_json, so the key order below is part of what is checked.
  const nlohmann::ordered_json json = p.toJson();
  std::vector<std::string> keys;
  for (auto it = json.begin(); it != json.end(); ++it) keys.push_back(it.key());
  EXPECT_EQ(keys, (std::vector<std::string>{"build",
                                            "tag",
                                            "algorithmVersion",
                                            "gemConfigs",
                                            "conditions",
                                            "dataset",
                                            "cachedGearNames",
                                            "cachedUniqueDecors",
                                            "cachedFlexibleDecors",
                                            "cachedNormalDecors",
                                            "setNeedNum",
                                            "maxResultNum",
                                            "gears",
                                            "firstArmorIndex",
                                            "skillL1DecorMap",
                                            "skillL2DecorMap",
                                            "decorComboMap",
                                            "decorTemplateSecondSkills",
                                            "cachedSkillLv1GemSize",
                                            "skillConditions",
                                            "skillConditionsPure",
                                            "skillConditionsL2",
                                            "skillIncreaseLevel",
                                            "gems",
                                            "defaultGemNum",
                                            "filteredL2OnlyGems",
                                            "gemL2TemplatesNumber",
                                            "gemH2UsedSkillLevels",
                                            "emptySlotsWorthSp",
                                            "skillSV",
                                            "skillType",
                                            "searchComplete"}));
  EXPECT_EQ(json["maxResultNum"], 200);
  // Before prepareGearCache runs, firstArmorIndex reads -1, unlike the 0 it gets for an empty
  // list.
  EXPECT_EQ(json["firstArmorIndex"], -1);
  EXPECT_EQ(json["defaultGemNum"], 999);
  EXPECT_EQ(json["algorithmVersion"], 1);
  EXPECT_EQ(json["emptySlotsWorthSp"].dump(), "[0.0,0.0]");
  EXPECT_EQ(json["searchComplete"], false);
  EXPECT_EQ(json["gems"].dump(), R"({"42":{"defineId":42,"number":3}})");
  EXPECT_EQ(json["skillSV"].dump(), "{}");

  std::vector<std::string> printed;
  // The sink captures console lines and is restored afterwards, so later tests print normally.
  ConsoleSink previous = setConsoleSink([&](std::string_view line) { printed.emplace_back(line); });
  IdMap<double> values;
  values.insert_or_assign(12, 0.5);
  p.skillSV = makeShared(std::move(values));
  EXPECT_EQ(p.getSkillSV(12), 0.5);
  // An id missing from skillSV yields 100.0 and logs one "not found" line.
  EXPECT_EQ(p.getSkillSV(16777297), 100.0);
  setConsoleSink(previous);
  EXPECT_EQ(printed, (std::vector<std::string>{"not found: 16777297"}));
}

}  // namespace
