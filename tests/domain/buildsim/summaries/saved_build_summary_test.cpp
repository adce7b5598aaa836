// The saved-build summary and its weapon figures over small in-memory tables.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "domain/buildsim/summaries/artian_weapon_ops.h"
#include "domain/buildsim/summaries/gear_build_summary.h"
#include "domain/buildsim/summaries/summary_tables.h"
#include "domain/buildsim/summaries/user_build_summary.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/weapon_type.h"
#include "support/console_capture.h"

namespace {

using summary_test::kArmourKind;
using summary_test::kWeaponKind;
using Pairs = std::vector<std::pair<std::int64_t, std::int64_t>>;
using Row8 = UserBuildSummary::PartRow;

// Skill ids that the weapon-figure tests pass through giveSkills; SetUp gives each a
// skillcommondata row and a level count.
constexpr std::int64_t kAttackSkill = 16777216;
constexpr std::int64_t kHandicraftSkill = 16777230;
constexpr std::int64_t kAffinitySkill = 6;
constexpr std::int64_t kFireAttackSkill = 16777221;
constexpr std::int64_t kDefenceSkill = 16777283;
constexpr std::int64_t kThunderResistSkill = 16777296;
constexpr std::int64_t kIceResistSkill = 16777295;

// These ids match the armordata rows in SetUp. The head is part 0, with 50 defence and slots 2 and
// 1. The body is part 1, with 60 defence. The heavy body is part 1 with 480 defence and nothing
// else.
constexpr std::int64_t kHead = 41943041;
constexpr std::int64_t kBody = 41943042;
constexpr std::int64_t kHeavyBody = 41943043;
// Pieces of parts 0-3 with the series skill 111 and skill 11.
constexpr std::int64_t kFirstSeriesPiece = 41943050;
constexpr std::int64_t kAmulet = 2001;
// Type-0 ids are offsets from firstWeaponId(0), and their rows sit in the table added under
// weaponTypeName(0); the bow does the same with type 13.
const std::int64_t kFirstWeapon = firstWeaponId(0);
// 200 raw, fire 35, two slots; a twin-element weapon; a weapon with no attack and no base
// sharpness; a three-slot second weapon.
const std::int64_t kRawWeapon = kFirstWeapon + 1;
const std::int64_t kThreeSlotWeapon = kFirstWeapon + 2;
const std::int64_t kTwinElementWeapon = kFirstWeapon + 3;
const std::int64_t kBluntWeapon = kFirstWeapon + 4;
// A bow: its table has no sharpness columns.
const std::int64_t kBow = firstWeaponId(13) + 1;

class SavedBuildSummary : public ::testing::Test {
 protected:
  void SetUp() override {
    // Skill rows read {id, category, levels}, and only skill 12 is category 1, with 3 levels.
    // Decoration rows read {id, size, kind, skill, level, ...}. 501 is a size-1 armour decoration
    // giving skill 10. 502 is size 2 and gives skills 11 and 10. 601 is a size-1 weapon decoration
    // giving skill 11.
    summary_test::addSkillsAndDecorations(
        data,
        {{10, 0, 3},
         {11, 0, 7},
         {12, 1, 3},
         {kAffinitySkill, 0, 5},
         {kAttackSkill, 0, 7},
         {kFireAttackSkill, 0, 5},
         {kHandicraftSkill, 0, 5},
         {kIceResistSkill, 0, 3},
         {kThunderResistSkill, 0, 3},
         {kDefenceSkill, 0, 9},
         {GearBuildSummary::kSeriesBonusSkill, 0, 5}},
        {{501, 1, kArmourKind, 10, 1}, {502, 2, kArmourKind, 11, 1, 10, 1}, {601, 1, kWeaponKind, 11, 1}});
    // The head carries skill 11 at position 5, well after skill 10, so ArmourFigures checks that a
    // skill past the first position is read. Its resistances 1 to 5 and its slots {2, 1, 0} feed
    // the per-part figures.
    data.add("armordata",
             {{"id", "INT"},
              {"_PartsType", "INT"},
              {"skill_id", "[]INT"},
              {"_SkillLevel", "[]INT"},
              {"_Resistance", "[]INT"},
              {"_Defense", "INT"},
              {"_SlotLevel", "[]INT"}},
             {{I(kHead), I(0), L({10, 0, 0, 0, 0, 11, 0}), L({1, 0, 0, 0, 0, 2, 0}), L({1, 2, 3, 4, 5}),
               I(50), L({2, 1, 0})},
              {I(kBody), I(1), L({12, 0, 0, 0, 0, 0, 0}), L({3, 0, 0, 0, 0, 0, 0}), L({0, 0, 1, 0, 0}), I(60),
               L({1, 0, 0})},
              {I(kHeavyBody), I(1), L({0, 0, 0, 0, 0, 0, 0}), L({0, 0, 0, 0, 0, 0, 0}), L({0, 0, 0, 0, 0}),
               I(480), L({0, 0, 0})},
              {I(kFirstSeriesPiece), I(0), L({11, 111, 0, 0, 0, 0, 0}), L({1, 1, 0, 0, 0, 0, 0}),
               L({0, 0, 0, 0, 0}), I(10), L({0, 0, 0})},
              {I(kFirstSeriesPiece + 1), I(1), L({11, 111, 0, 0, 0, 0, 0}), L({1, 1, 0, 0, 0, 0, 0}),
               L({0, 0, 0, 0, 0}), I(10), L({0, 0, 0})},
              {I(kFirstSeriesPiece + 2), I(2), L({11, 111, 0, 0, 0, 0, 0}), L({1, 1, 0, 0, 0, 0, 0}),
               L({0, 0, 0, 0, 0}), I(10), L({0, 0, 0})},
              {I(kFirstSeriesPiece + 3), I(3), L({11, 111, 0, 0, 0, 0, 0}), L({1, 1, 0, 0, 0, 0, 0}),
               L({0, 0, 0, 0, 0}), I(10), L({0, 0, 0})}});
    data.add("amuletdata", {{"id", "INT"}, {"skill_id", "[]INT"}, {"_SkillLevel", "[]INT"}},
             {{I(kAmulet), L({10, 11, 0}), L({1, 1, 0})}});
    // Columns follow the header of the weapon table below, so attack sits in values[2], the cell
    // the artian test overwrites. Every sword row shares _TakumiValList {10, 10, 0, 0} and
    // _SharpnessAdded 50.
    auto weapon = [](std::int64_t id, std::int64_t attack, TdValue sharpness, std::int64_t element,
                     std::int64_t elementValue, std::int64_t sub, std::int64_t subValue, std::int64_t def,
                     std::int64_t critical, TdValue slots) {
      return std::vector<TdValue>{I(id),
                                  I(0),
                                  I(attack),
                                  std::move(sharpness),
                                  L({10, 10, 0, 0}),
                                  I(50),
                                  I(element),
                                  I(elementValue),
                                  I(sub),
                                  I(subValue),
                                  I(def),
                                  I(critical),
                                  std::move(slots)};
    };
    // The raw weapon has 200 attack, a type-1 element of 35, defence 20 and critical 15. The
    // three-slot weapon has defence 99, which must stay out of the main summary's totals. The
    // blunt weapon has zero attack and an empty sharpness list.
    data.add(std::string(weaponTypeName(0)),
             {{"id", "INT"},
              {"weapon_type", "INT"},
              {"_Attack", "INT"},
              {"_SharpnessValList", "[]INT"},
              {"_TakumiValList", "[]INT"},
              {"_SharpnessAdded", "INT"},
              {"_Attribute", "INT"},
              {"_AttributeValue", "INT"},
              {"_SubAttribute", "INT"},
              {"_SubAttributeValue", "INT"},
              {"_Defense", "INT"},
              {"_Critical", "INT"},
              {"_SlotLevel", "[]INT"}},
             {weapon(kRawWeapon, 200, L({10, 20, 30, 40, 0, 0, 0}), 1, 35, 0, 0, 20, 15, L({2, 1, 0})),
              weapon(kThreeSlotWeapon, 150, L({10, 0, 0, 0, 0, 0, 0}), 0, 0, 0, 0, 99, 0, L({3, 3, 3})),
              weapon(kTwinElementWeapon, 100, L({10, 0, 0, 0, 0, 0, 0}), 1, 35, 1, 20, 0, 0, L({0, 0, 0})),
              weapon(kBluntWeapon, 0, L({}), 0, 0, 0, 0, 0, 0, L({1, 0, 0}))});
    // The bow table has no sharpness or defence columns but has its own skills: 10 at level 2 and
    // 12 at level 1.
    data.add(std::string(weaponTypeName(13)),
             {{"id", "INT"},
              {"weapon_type", "INT"},
              {"_Attack", "INT"},
              {"_Attribute", "INT"},
              {"_SlotLevel", "[]INT"},
              {"skill_id", "[]INT"},
              {"_SkillLevel", "[]INT"}},
             {{I(kBow), I(13), I(120), I(2), L({1, 0, 0}), L({10, 12, 0, 0}), L({2, 1, 0, 0})}});
  }

  static std::shared_ptr<UserBuild> newBuild() { return std::make_shared<UserBuild>(); }
  // A custom talisman without slots: a way to give a build any skill levels.
  static void giveSkills(UserBuild& build, const Pairs& skills) {
    UserTalismanData& t = build.talisman();
    t.custom = true;
    // A nonzero gearId keeps the talisman from being empty even at rarity 15 (see
    // TalismanIsEmptyOnlyWithoutIdAndRarity), so the given skills count.
    t.gearId = 9;
    t.rarity = 5;
    t.skills = skills;
  }
  static const SkillSourceData* skillOf(const UserBuildSummary& s, std::int64_t id) {
    const auto it = std::find_if(s.skills.begin(), s.skills.end(),
                                 [id](const SkillSourceData& d) { return d.skillId() == id; });
    return it == s.skills.end() ? nullptr : &*it;
  }
  static Pairs levelsOf(const UserBuildSummary& s) {
    Pairs out;
    for (const auto& d : s.skills) out.emplace_back(d.skillId(), d.level);
    return out;
  }
  // A missing key reads as an all-zero row, so checks on parts that hold nothing need no presence
  // test.
  static Row8 rowOf(const IdMap<Row8>& map, std::int64_t key) {
    const auto it = map.find(key);
    return it == map.end() ? Row8{} : it->second;
  }

  GameTables data;
};

TEST_F(SavedBuildSummary, OnlyTheWeaponInUseCounts) {
  auto build = newBuild();
  build->weapon(5).gearId = kRawWeapon;
  build->weapon(5).gems = {601, 0, 0};
  build->weapon(6).gearId = kThreeSlotWeapon;
  build->weapon(6).gems = {601, 601, 0};

  // true makes weapon(5) the weapon in use and 6 the other. Only weapon 5's defence of 20 (not 99)
  // and its single 601 reach the totals, so skill 11 is level 1, not 3.
  const UserBuildSummary main(build, true);
  EXPECT_EQ(main.curWeaponPart, 5);
  EXPECT_EQ(main.offWeaponPart, 6);
  EXPECT_EQ(main.totalDefence3, 20);
  EXPECT_EQ(main.defs[0][0], 20);
  // Two slots: sizes 2 and 1 are counted as weapon kind, the missing third in cell 0.
  EXPECT_EQ(main.slots[0][0], 1);
  // Weapon-kind slots sit four rows above armour ones: size 1 is in row 5, size 2 in row 6 and
  // size 3 in row 7.
  EXPECT_EQ(main.slots[5][0], 1);
  EXPECT_EQ(main.slots[6][0], 1);
  EXPECT_EQ(main.slots[7][0], 0);
  EXPECT_EQ(main.decorations, (Pairs{{601, 1}}));
  EXPECT_EQ(rowOf(main.decorsByParts, 601)[0], 1);
  // The 601 fills the size-2 slot and leaves the size-1 slot free, so the free slot is counted
  // under key 5.
  EXPECT_EQ(rowOf(main.emptySlotsByParts, 5)[0], 1);
  EXPECT_EQ(levelsOf(main), (Pairs{{11, 1}}));

  // The second weapon in use is a template: no defence or slot counts, but its decorations and
  // free slots; the main weapon contributes nothing at all.
  build->weapon(6).gearId = -1;
  build->weapon(6).slots = {3, 1, 0};
  build->weapon(6).gems = {601, 0, 0};
  // false makes weapon(6) the weapon in use. As a template (gearId -1), its 601 counts, and so
  // does its free size-1 slot (key 5). Its size-3 slot holds the decoration, so key 6 stays 0.
  const UserBuildSummary second(build, false);
  EXPECT_EQ(second.curWeaponPart, 6);
  EXPECT_EQ(second.totalDefence1, 0);
  for (const auto& row : second.slots) EXPECT_EQ(row[0], 0);
  EXPECT_EQ(second.decorations, (Pairs{{601, 1}}));
  EXPECT_EQ(rowOf(second.emptySlotsByParts, 5)[0], 1);
  EXPECT_EQ(rowOf(second.emptySlotsByParts, 6)[0], 0);
  EXPECT_EQ(second.rawAttack, 0);
}

// The weapon's own skills are active: they count in the weapon's column, as the result cards
// count them, so a build of a weapon with two skills lists both (and the other weapon's none).
TEST_F(SavedBuildSummary, TheWeaponsOwnSkillsCountInItsColumn) {
  auto build = newBuild();
  build->weapon(5).gearId = kBow;
  build->weapon(5).gems = {601, 0, 0};
  const UserBuildSummary main(build, true);
  // Skill 10 is the bow's own level 2, skill 11 comes only from the 601 decoration, and skill 12
  // is the bow's level 1.
  EXPECT_EQ(levelsOf(main), (Pairs{{10, 2}, {11, 1}, {12, 1}}));
  ASSERT_NE(skillOf(main, 10), nullptr);
  EXPECT_EQ(skillOf(main, 10)->levels[0], 2);
  EXPECT_EQ(skillOf(main, 11)->levels[0], 0) << "a decoration counts as a decoration";
  EXPECT_EQ(skillOf(main, 11)->levels[7], 1);
  EXPECT_EQ(skillOf(main, 12)->levels[0], 1);
  // With false, weapon(6) is in use but empty, and no other part is set, so the summary lists no
  // skills.
  const UserBuildSummary other(build, false);
  EXPECT_TRUE(other.skills.empty());
}

// A result card and the build editor show one build: a found build and the build its card saves
// list the same skills, the weapon's among them, and the same defence while only the armour
// counts towards it (the editor adds the weapon's defence and the skills' effects on top).
TEST_F(SavedBuildSummary, AFoundBuildAndItsSavedCopyListTheSameSkills) {
  GearBuild found;
  auto head = std::make_shared<GearData>();
  head->gearId = kHead;
  head->part = 0;
  head->slotLevel = {2, 1, 0};
  head->skills.insert_or_assign(10, 1);
  head->skills.insert_or_assign(11, 2);
  head->def = 50;
  found.gears[0] = head;
  auto bow = std::make_shared<WeaponData>();
  bow->gearId = kBow;
  bow->slotLevel = {1, 0, 0};
  bow->slotType = {1, 1, 1};
  bow->skills.insert_or_assign(10, 2);
  bow->skills.insert_or_assign(12, 1);
  found.gears[6] = bow;
  found.gems.insert_or_assign(501, 1);
  found.gems.insert_or_assign(601, 1);

  GearBuildSummary card(found);
  card.summary();
  const UserBuildSummary editor(UserBuild::fromBuild(found), true);
  Pairs cardSkills;
  for (const GemNumberSelection& d : card.skillDetails) cardSkills.emplace_back(d.defineId, d.number);
  // Skill 10 totals 1 (head) + 2 (bow) + 1 (501) = 4, which is cut to its three levels. Skill 11
  // is 2 from the head plus 1 from 601.
  EXPECT_EQ(cardSkills, (Pairs{{10, 3}, {11, 3}, {12, 1}}));
  EXPECT_EQ(levelsOf(editor), cardSkills);
  EXPECT_EQ(editor.defence, card.defence);
}

// A found build that needs the series bonus (four pieces with skill 111) and has a template piece:
// saved, it shows the same skill levels, the bonus in its own cell; both summaries tell that the
// template's piece is open, the found one counting its highest defence, the saved one none.
TEST_F(SavedBuildSummary, AFoundBuildWithTheSeriesBonusAndATemplateSaved) {
  GearBuild found;
  for (std::int64_t part = 0; part < 4; ++part) {
    auto piece = std::make_shared<GearData>();
    piece->gearId = kFirstSeriesPiece + part;
    piece->part = part;
    piece->skills.insert_or_assign(11, 1);
    piece->skills.insert_or_assign(GearBuildSummary::kSeriesBonusSkill, 1);
    piece->def = 10;
    found.gears[static_cast<std::size_t>(part)] = piece;
  }
  auto slotOnly = std::make_shared<GearTemplateData>(4, 90, -1);
  slotOnly->slotLevel = {1, 0, 0};
  found.gears[4] = slotOnly;

  GearBuildSummary card(found);
  card.summary();
  const UserBuildSummary editor(UserBuild::fromBuild(found), true);
  Pairs cardSkills;
  for (const GemNumberSelection& d : card.skillDetails) cardSkills.emplace_back(d.defineId, d.number);
  // Skill 11 is 1 from each of the four pieces plus 1 from the series bonus. The bonus skill
  // itself counts the four pieces.
  EXPECT_EQ(cardSkills, (Pairs{{11, 5}, {GearBuildSummary::kSeriesBonusSkill, 4}}));
  EXPECT_EQ(levelsOf(editor), cardSkills);
  ASSERT_NE(skillOf(editor, 11), nullptr);
  EXPECT_EQ(skillOf(editor, 11)->levels[SkillSourceData::kSeriesBonusSource], 1);
  EXPECT_EQ(skillOf(editor, GearBuildSummary::kSeriesBonusSkill)->levels[SkillSourceData::kSeriesBonusSource], 0);
  EXPECT_TRUE(card.templateArmour);
  EXPECT_TRUE(editor.templateArmour);
  // 130 is the four pieces' 40 plus the 90 given to the template piece; the saved copy keeps only
  // the 40.
  EXPECT_EQ(card.defence, 130);
  EXPECT_EQ(editor.totalDefence3, 40);
}

TEST_F(SavedBuildSummary, TemplateArmourAddsItsDecorationsAndFreeSlotsOnly) {
  auto build = newBuild();
  UserArmorData& arm = build->armor(2);
  arm.gearId = -1;
  arm.slots = {1, 2, 0};
  arm.gems = {501, 0, 0};
  // Part 2 appears in column 3. Its 501 fills the size-1 slot, leaving the size-2 slot free under
  // key 2. Skill 10 counts as a decoration in column 7, not in column 3.
  const UserBuildSummary s(build, true);
  ASSERT_NE(skillOf(s, 10), nullptr);
  EXPECT_EQ(skillOf(s, 10)->levels[7], 1);
  EXPECT_EQ(skillOf(s, 10)->levels[3], 0);
  EXPECT_EQ(rowOf(s.emptySlotsByParts, 2)[3], 1);
  EXPECT_EQ(rowOf(s.decorsByParts, 501)[3], 1);
  EXPECT_EQ(s.totalDefence1, 0);
  for (const auto& row : s.slots) EXPECT_EQ(row[3], 0);
  for (const auto& row : s.resistsByParts) EXPECT_EQ(row[3], 0);
}

TEST_F(SavedBuildSummary, ArmourFiguresPerPartAndEveryOwnSkill) {
  auto build = newBuild();
  build->armor(0).gearId = kHead;
  build->armor(0).gems = {502, 0, 0};
  build->armor(1).gearId = kBody;
  build->armor(1).part = 1;
  // The head is column 1 and the body column 2. resistsByParts is indexed by element, then by
  // column, and sumResists adds both pieces: 3 + 1 = 4 for element 2.
  const UserBuildSummary s(build, true);
  EXPECT_EQ(s.resistsByParts[0][1], 1);
  EXPECT_EQ(s.resistsByParts[4][1], 5);
  EXPECT_EQ(s.resistsByParts[2][2], 1);
  EXPECT_EQ(s.sumResists, (std::array<std::int64_t, 5>{1, 2, 4, 4, 5}));
  // Every defs row and each total comes to 50 + 60 = 110 here.
  for (const auto& row : s.defs) EXPECT_EQ(row, (Row8{0, 50, 60, 0, 0, 0, 0, 0}));
  EXPECT_EQ(s.totalDefence1, 110);
  EXPECT_EQ(s.totalDefence2, 110);
  EXPECT_EQ(s.totalDefence3, 110);
  EXPECT_EQ(s.defence, 110);
  EXPECT_EQ(s.slots[2][1], 1);
  EXPECT_EQ(s.slots[1][1], 1);
  EXPECT_EQ(s.slots[0][1], 1);
  EXPECT_EQ(s.slots[1][2], 1);
  // The body's slots {1, 0, 0} leave two empty positions, which are counted in row 0.
  EXPECT_EQ(s.slots[0][2], 2);
  // The head's skill at position 5 counts; the size-2 slot holds 502, the size-1 slot is free.
  ASSERT_NE(skillOf(s, 11), nullptr);
  EXPECT_EQ(skillOf(s, 11)->levels[1], 2);
  EXPECT_EQ(skillOf(s, 11)->levels[7], 1);
  EXPECT_EQ(rowOf(s.emptySlotsByParts, 1)[1], 1);
  EXPECT_EQ(rowOf(s.emptySlotsByParts, 1)[2], 1);
  // Skill 10 is the head's 1 plus 502's 1; skill 11 is the head's 2 plus 502's 1; skill 12 is the
  // body's 3.
  EXPECT_EQ(levelsOf(s), (Pairs{{10, 2}, {11, 3}, {12, 3}}));
  EXPECT_EQ(s.vitality, 100);
  EXPECT_EQ(s.stamina, 100);
}

TEST_F(SavedBuildSummary, TalismanSkillsAndSlots) {
  auto build = newBuild();
  build->talisman().gearId = kAmulet;
  build->talisman().rarity = 4;
  // A table amulet: its skills come from amuletdata and land in column 6. That table has no slot
  // column, so no slot is counted.
  const UserBuildSummary fixed(build, true);
  EXPECT_EQ(levelsOf(fixed), (Pairs{{10, 1}, {11, 1}}));
  EXPECT_EQ(skillOf(fixed, 10)->levels[6], 1);
  for (const auto& row : fixed.slots) EXPECT_EQ(row[6], 0);

  UserTalismanData& t = build->talisman();
  t.custom = true;
  t.gearId = 3;
  t.slots = {2, 1, 0};
  t.slotType = {1, 0, 0};
  t.skills = {{12, 2}};
  t.gems = {0, 0, 0};
  // Once custom, the talisman's own skills replace the amulet row's. slotType 1 moves the size-2
  // slot to row 6, as a weapon-kind slot would be placed, while the size-1 slot with type 0 stays
  // in row 1.
  const UserBuildSummary custom(build, true);
  EXPECT_EQ(levelsOf(custom), (Pairs{{12, 2}}));
  EXPECT_EQ(custom.slots[6][6], 1);
  EXPECT_EQ(custom.slots[1][6], 1);
  EXPECT_EQ(custom.slots[0][6], 1);
  EXPECT_EQ(rowOf(custom.emptySlotsByParts, 6)[6], 1);
  EXPECT_EQ(rowOf(custom.emptySlotsByParts, 1)[6], 1);
}

TEST_F(SavedBuildSummary, TalismanIsEmptyOnlyWithoutIdAndRarity) {
  struct Case {
    std::int64_t id;
    std::int64_t rarity;
    bool empty;
  };
  // Only id 0 together with rarity 15 is empty. A nonzero id or another rarity makes the custom
  // talisman count, and an empty one adds none of its skills.
  for (const Case c : {Case{0, 15, true}, Case{0, 3, false}, Case{9, 15, false}}) {
    SCOPED_TRACE(std::to_string(c.id) + "/" + std::to_string(c.rarity));
    auto build = newBuild();
    giveSkills(*build, {{12, 2}});
    build->talisman().gearId = c.id;
    build->talisman().rarity = c.rarity;
    EXPECT_EQ(build->talisman().isEmpty(), c.empty);
    const UserBuildSummary s(build, true);
    EXPECT_EQ(s.skills.empty(), c.empty);
  }
  EXPECT_TRUE(UserBuild().talisman().isEmpty());
}

TEST_F(SavedBuildSummary, OverCapLevelIsCutWhileSourcesStayRaw) {
  auto build = newBuild();
  build->armor(0).gearId = kHead;
  build->armor(0).gems = {502, 501, 0};
  giveSkills(*build, {{10, 2}, {12, 4}});
  // Skill 10 gathers the head's 1 (column 1), the talisman's 2 (column 6), and 502 + 501 (column
  // 7). That is 5 raw, shown as 3 (its level count) with maxed set.
  const UserBuildSummary s(build, true);
  const SkillSourceData* ten = skillOf(s, 10);
  ASSERT_NE(ten, nullptr);
  EXPECT_EQ(ten->levels, (std::array<std::int64_t, 9>{0, 1, 0, 0, 0, 0, 2, 2, 0}));
  EXPECT_EQ(ten->level, 3);
  EXPECT_EQ(ten->maxed, 1);
  EXPECT_FALSE(ten->marked);
  // Category 1 stops at 5: level 4 is below it.
  EXPECT_EQ(skillOf(s, 12)->level, 4);
  EXPECT_EQ(skillOf(s, 12)->maxed, 0);
}

TEST_F(SavedBuildSummary, EmptyDecorationPositionsAndMissingRows) {
  // Created before the summary, so its records can be counted afterwards.
  LogLines log;
  auto build = newBuild();
  build->armor(0).gearId = kHead;
  // Head position 0 (size 2) holds id 0, and position 1 (size 1) holds 999, which has no
  // accessorydata row.
  build->armor(0).gems = {0, 999, 0};
  build->armor(3).gearId = 41949999;
  build->armor(3).part = 3;
  build->armor(3).gems = {501, 0, 0};
  const UserBuildSummary s(build, true);
  // Id 0 is neither a decoration nor counted per part; its size-2 position is a free slot.
  EXPECT_EQ(s.decorations, (Pairs{{501, 1}, {999, 1}}));
  EXPECT_EQ(s.decorsByParts.count(0), 0u);
  EXPECT_EQ(rowOf(s.emptySlotsByParts, 2)[1], 1);
  // The piece without a row is empty apart from its decorations; the decoration without a row
  // adds nothing.
  EXPECT_EQ(s.totalDefence1, 50);
  // Skill 10 is the head's 1 plus 1 from the 501 on the rowless part 3; skill 11 is the head's own
  // 2.
  EXPECT_EQ(levelsOf(s), (Pairs{{10, 2}, {11, 2}}));
  auto logged = [&log](const std::string& part) {
    return std::count_if(log.records.begin(), log.records.end(),
                         [&part](const std::string& r) { return r.find(part) != std::string::npos; });
  };
  EXPECT_GE(logged("armordata row 41949999 is missing"), 1);
  EXPECT_EQ(logged("decoration 999 has no row"), 1);
}

// --- Weapon figures ------------------------------------------------------------------------------

class WeaponFigures : public SavedBuildSummary {};

TEST_F(WeaponFigures, FiguresBySkillAndWeapon) {
  struct Case {
    const char* name;
    std::int64_t weapon;
    Pairs skills;
    std::int64_t rawAttack;
    std::int64_t attack;
    std::int64_t element;
    std::int64_t subElement;
    std::int64_t affinity;
  };
  // With no element skill, the element shows 35 x 10 = 350. Fire attack 1 raises it to 390 and
  // gives the twin weapon's sub-element of 20 a value of 240. Attack 7 gives the same figures as
  // attack 5, and affinity 2 takes critical 15 to 23. Id 0 (no weapon) and -1 (a template) give
  // zeros whatever the skills.
  const std::vector<Case> cases{
      {"attack 5 on raw 200", kRawWeapon, {{kAttackSkill, 5}}, 217, 1043, 350, 0, 15},
      {"attack above its table", kRawWeapon, {{kAttackSkill, 7}}, 217, 1043, 350, 0, 15},
      {"fire attack 1", kRawWeapon, {{kFireAttackSkill, 1}}, 200, 960, 390, 0, 15},
      {"fire attack above its table", kRawWeapon, {{kFireAttackSkill, 5}}, 200, 960, 480, 0, 15},
      {"twin element", kTwinElementWeapon, {{kFireAttackSkill, 1}}, 100, 480, 390, 240, 0},
      {"affinity 2", kRawWeapon, {{kAffinitySkill, 2}}, 200, 960, 350, 0, 23},
      {"raw 0", kBluntWeapon, {{kAttackSkill, 5}}, 0, 0, 0, 0, 0},
      {"no weapon", 0, {{kAttackSkill, 5}, {kAffinitySkill, 2}, {kFireAttackSkill, 1}}, 0, 0, 0, 0, 0},
      {"template weapon", -1, {{kAttackSkill, 5}, {kAffinitySkill, 2}, {kFireAttackSkill, 1}}, 0, 0, 0, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto build = newBuild();
    build->weapon(5).gearId = c.weapon;
    giveSkills(*build, c.skills);
    const UserBuildSummary s(build, true);
    EXPECT_EQ(s.rawAttack, c.rawAttack);
    EXPECT_EQ(s.attack, c.attack);
    EXPECT_EQ(s.elementValue, c.element);
    EXPECT_EQ(s.subElementValue, c.subElement);
    EXPECT_EQ(s.affinity, c.affinity);
  }
}

TEST_F(WeaponFigures, ElementsAndSharpnessOfTheWeaponRow) {
  auto build = newBuild();
  build->weapon(5).gearId = kRawWeapon;
  const UserBuildSummary s(build, true);
  // elementType is the row's _Attribute: 1 here, 2 for the bow, and 0 with no weapon.
  EXPECT_EQ(s.elementType, 1);
  EXPECT_EQ(s.subElementType, 0);
  // The skilled list totals 120 against the base's 100 though the build has no skills, matching
  // the row's two 10-point steps: cell 3 rises by 10 and cell 4 gains 10.
  EXPECT_EQ(s.sharpnessBase, (std::array<std::int64_t, 7>{10, 20, 30, 40, 0, 0, 0}));
  EXPECT_EQ(s.sharpnessSkilled, (std::array<std::int64_t, 7>{10, 20, 30, 50, 10, 0, 0}));
  EXPECT_EQ(s.sharpnessAdded, 50);

  // An empty base list leaves both lists at zero even though the weapon has handicraft steps.
  build->weapon(5).gearId = kBluntWeapon;
  const UserBuildSummary blunt(build, true);
  EXPECT_EQ(blunt.sharpnessBase, (std::array<std::int64_t, 7>{}));
  EXPECT_EQ(blunt.sharpnessSkilled, (std::array<std::int64_t, 7>{}));
  EXPECT_EQ(blunt.sharpnessAdded, 0);

  // A ranged weapon has no sharpness at all.
  build->weapon(5).gearId = kBow;
  const UserBuildSummary bow(build, true);
  EXPECT_EQ(bow.sharpnessBase, (std::array<std::int64_t, 7>{}));
  EXPECT_EQ(bow.elementType, 2);

  build->weapon(5).gearId = 0;
  const UserBuildSummary none(build, true);
  EXPECT_EQ(none.elementType, 0);
  EXPECT_EQ(none.sharpnessSkilled, (std::array<std::int64_t, 7>{}));
}

TEST_F(WeaponFigures, DefenceAndResistanceSkills) {
  struct Case {
    const char* name;
    std::int64_t weapon;
    Pairs skills;
    std::int64_t defence;
    std::array<std::int64_t, 5> resists;
    std::int64_t handicraft;
  };
  // Heavy body 480 + weapon 20 = 500, the weapon counted once; (500 + 35) x 1.1 = 588.5 and
  // 510 x 1.05 = 535.5 round away from zero.
  const std::vector<Case> cases{
      {"defence 7", kRawWeapon, {{kDefenceSkill, 7}}, 589, {5, 5, 5, 5, 5}, 0},
      {"defence above its table", kRawWeapon, {{kDefenceSkill, 9}}, 589, {5, 5, 5, 5, 5}, 0},
      {"defence 3", kRawWeapon, {{kDefenceSkill, 3}}, 536, {0, 0, 0, 0, 0}, 0},
      {"thunder and ice",
       kRawWeapon,
       {{kThunderResistSkill, 1}, {kIceResistSkill, 3}},
       510,
       {0, 0, 6, 20, 0},
       0},
      {"without a weapon",
       0,
       {{kDefenceSkill, 7}, {kThunderResistSkill, 2}, {kHandicraftSkill, 3}},
       567,
       {5, 5, 17, 5, 5},
       3},
      {"with a template weapon", -1, {{kDefenceSkill, 7}, {kHandicraftSkill, 5}}, 567, {5, 5, 5, 5, 5}, 5},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto build = newBuild();
    build->armor(1).gearId = kHeavyBody;
    build->armor(1).part = 1;
    build->weapon(5).gearId = c.weapon;
    giveSkills(*build, c.skills);
    // Defence 7 also adds 5 to every resistance, and defence 9 gives what 7 gives. With no weapon
    // the base is 480: (480 + 35) x 1.1 = 566.5, shown as 567. Thunder 1 and ice 3 give 6 and 20
    // and lift defence from 500 to 510. The handicraft level is reported even without a real
    // weapon.
    const UserBuildSummary s(build, true);
    EXPECT_EQ(s.defence, c.defence);
    EXPECT_EQ(s.sumResists, c.resists);
    EXPECT_EQ(s.handicraftLevel, c.handicraft);
  }
}

TEST_F(WeaponFigures, ArtianWeaponsReadTheCombinedRow) {
  // The installed operations swap in a row with another attack; without them the plain row is used.
  ArtianWeaponOps::install({[](std::int64_t id) { return id == kRawWeapon; },
                            [](const std::vector<std::int64_t>& digits, const DataTDRow& row) {
                              // Copies the row and puts digits[0] into values[2], the _Attack
                              // cell; the 300 that results matches artianIds[0].
                              auto copy = std::make_shared<DataTDRow>(row);
                              copy->values[2] = I(digits[0]);
                              return std::shared_ptr<const DataTDRow>(copy);
                            }});
  auto build = newBuild();
  build->weapon(5).gearId = kRawWeapon;
  build->weapon(5).artianIds[0] = 300;
  const UserBuildSummary s(build, true);
  // Cleared before plain is built, so it reads the unchanged row; s already holds 300 from the
  // swapped row.
  ArtianWeaponOps::install({});
  EXPECT_EQ(s.rawAttack, 300);
  const UserBuildSummary plain(build, true);
  EXPECT_EQ(plain.rawAttack, 200);
}

}  // namespace
