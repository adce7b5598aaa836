// The saved-build record of a search result: where each found gear goes and how its
// decorations are seated again.
#include <gtest/gtest.h>

#include "base/buildsim/records/gear_build.h"
#include "base/buildsim/records/gem_prepare_data.h"
#include "build_record_tables.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "support/console_capture.h"

namespace build_tables {
namespace {

using Ids = std::vector<std::int64_t>;

std::shared_ptr<GearData> gear(std::int64_t id, std::int64_t part, std::array<std::int64_t, 3> levels,
                               std::array<std::int64_t, 3> types = {}) {
  // Part 6 gets a WeaponData so the build treats it as a weapon, and every other part is plain
  // GearData. Slot types default to zero.
  auto g = part == 6 ? std::make_shared<WeaponData>() : std::make_shared<GearData>();
  g->gearId = id;
  g->part = part;
  g->slotLevel = levels;
  g->slotType = types;
  return g;
}

// Armour at 0, the talisman at 5 and the weapon at 6 with the given slots; decorations by count.
GearBuild found(std::array<std::int64_t, 3> armour, std::array<std::int64_t, 3> weapon,
                std::vector<std::pair<std::int64_t, std::int64_t>> gems) {
  GearBuild b;
  b.gears[0] = gear(kHead, 0, armour);
  // The talisman has no slots, so decorations can only be seated in armour and the weapon.
  b.gears[5] = gear(2001, 5, {});
  b.gears[6] = gear(kWeapon320, 6, weapon);
  for (const auto& [id, count] : gems) b.gems[id] = count;
  return b;
}

class BuildRecord : public ::testing::Test {
 protected:
  void SetUp() override { load(data); }
  // The template lookup is installed by one test only, so it is cleared here before it can reach
  // later tests.
  void TearDown() override { UserBuild::setTemplateSourceLookup(nullptr); }
  GameTables data;
  ConsoleLines console;
};

TEST_F(BuildRecord, FoundBuildsBecomeSavedSlots) {
  const struct {
    const char* name;
    GearBuild build;
    Ids armourGems;
    Ids weaponGems;
  } cases[] = {
      // Armour decorations of sizes 1 and 3 against slots of sizes 2 and 1: 1 goes into the
      // size-1 slot, 3 finds no slot large enough.
      {"smallest first", found({2, 1, 0}, {}, {{kA3, 1}, {kA1, 1}}), {0, kA1, 0}, {0, 0, 0}},
      {"sizes ascend on both sides", found({1, 2, 0}, {}, {{kA2, 1}, {kA1, 1}}), {kA1, kA2, 0}, {0, 0, 0}},
      {"counts fill several slots", found({2, 1, 1}, {}, {{kA1, 3}}), {kA1, kA1, kA1}, {0, 0, 0}},
      {"each kind into its own slots",
       found({2, 0, 0}, {3, 2, 0}, {{kW3, 1}, {kA2, 1}, {kW2, 1}}),
       {kA2, 0, 0},
       {kW3, kW2, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Decorations are seated smallest first, each into the smallest free slot of its own kind that
    // fits. With slots 1 and 2, for example, size 1 takes the size-1 slot and size 2 the other.
    const auto saved = UserBuild::fromBuild(c.build);
    EXPECT_EQ(saved->armor(0).gearId, kHead);
    EXPECT_EQ(saved->armor(0).gems, c.armourGems);
    // The found weapon is saved as weapon 5 with part 6, and weapon 6 stays empty with three zero
    // gems. The talisman, found at gear 5, is saved with part 7.
    EXPECT_EQ(saved->weapon(5).gearId, kWeapon320);
    EXPECT_EQ(saved->weapon(5).part, 6);
    EXPECT_EQ(saved->weapon(5).gems, c.weaponGems);
    EXPECT_TRUE(saved->weapon(6).isEmpty());
    EXPECT_EQ(saved->weapon(6).gems, (Ids{0, 0, 0}));
    EXPECT_EQ(saved->talisman().gearId, 2001);
    EXPECT_EQ(saved->talisman().part, 7);
  }
  // Positions without gear stay empty, each with a console line.
  std::size_t nulls = 0;
  // Each position without gear writes a line starting "gd is null! ", and every one of the four
  // cases writes four such lines.
  for (const auto& line : console.lines) nulls += line.rfind("gd is null! ", 0) == 0 ? 1 : 0;
  EXPECT_EQ(nulls, 4u * 4u);
}

TEST_F(BuildRecord, TemplateGearAndCustomTalismansKeepTheirShape) {
  auto userData = std::make_shared<UserData>();
  auto owned = std::make_shared<UserTalisman>();
  owned->id = 77;
  owned->rarity = 11;
  userData->talismans = {owned};
  UserData::setCurrent(userData);

  GearBuild b;
  auto armour = std::make_shared<GearTemplateData>(1, 60, -1);
  armour->slotLevel = {2, 1, 0};
  b.gears[1] = armour;
  auto weapon = std::make_shared<GearTemplateData>(6, 0, 12);
  weapon->slotLevel = {1, 0, 0};
  b.gears[6] = weapon;
  auto charm = gear(77, 5, {2, 1, 0}, {1, 0, 0});
  charm->custom = true;
  charm->skills[16777216] = 2;
  charm->skills[9] = 1;
  b.gears[5] = charm;
  b.gems[kW2] = 1;
  b.gems[kW1] = 1;
  b.gems[kA1] = 2;

  const auto saved = UserBuild::fromBuild(b);
  // The armour template is saved with gearId -1, keeping the template's slot sizes.
  EXPECT_EQ(saved->armor(1).gearId, -1);
  EXPECT_EQ(saved->armor(1).slots, (Ids{2, 1, 0}));
  EXPECT_EQ(saved->weapon(5).gearId, -1);
  // The weapon template's type 12 is carried into the saved weapon.
  EXPECT_EQ(saved->weapon(5).weaponType, 12);
  EXPECT_EQ(saved->weapon(5).slots, (Ids{1, 0, 0}));
  const UserTalismanData& t = saved->talisman();
  EXPECT_TRUE(t.custom);
  EXPECT_EQ(t.gearId, 77);
  // Rarity 11 is taken from the user's talisman with the same id 77, not from the found gear.
  EXPECT_EQ(t.rarity, 11);
  EXPECT_EQ(t.slots, (Ids{2, 1, 0}));
  EXPECT_EQ(t.slotType, (Ids{1, 0, 0}));
  // Skills come out as pairs in this order, 16777216 before 9.
  EXPECT_EQ(t.skills, (std::vector<std::pair<std::int64_t, std::int64_t>>{{16777216, 2}, {9, 1}}));
  // Weapon-kind slots: the weapon's size 1, the talisman's weapon-type size 2. Armour-kind: the
  // template's sizes 2 and 1 and the talisman's 1 (slot 7 after slot 1 at equal size).
  EXPECT_EQ(saved->weapon(5).gems, (Ids{kW1, 0, 0}));
  EXPECT_EQ(t.gems, (Ids{kW2, kA1, 0}));
  EXPECT_EQ(saved->armor(1).gems, (Ids{0, kA1, 0}));

  // Without the user's talisman the rarity is 0.
  userData->talismans.clear();
  // Rarity is looked up on each fromBuild call, so clearing the list gives 0.
  EXPECT_EQ(UserBuild::fromBuild(b)->talisman().rarity, 0);
  UserData::setCurrent(nullptr);
}

TEST_F(BuildRecord, TemplateDecorationsTakeTheirSourcesKindAndUnknownIdsAreSkipped) {
  constexpr std::int64_t kTemplate = -(16777216 * 10 + 1);
  constexpr std::int64_t kOrphan = -(99 * 10 + 1);
  // Only kTemplate gets a source from this lookup; kOrphan gets none.
  UserBuild::setTemplateSourceLookup([](std::int64_t id) -> std::optional<GemPrepareData> {
    if (id != kTemplate) return std::nullopt;
    GemPrepareData source;
    source.gemId = kW2;
    source.gemSize = 2;
    source.decorType = 0;  // a weapon decoration
    return source;
  });
  LogLines log;
  const auto saved = UserBuild::fromBuild(
      found({2, 0, 0}, {3, 0, 0}, {{kOrphan, 1}, {kTemplate, 1}, {kUnknownDecoration, 1}}));
  // The template decoration takes its source's size 2 and weapon kind, so it sits in the weapon's
  // size-3 slot under its own id. Nothing lands in the armour.
  EXPECT_EQ(saved->weapon(5).gems, (Ids{kTemplate, 0, 0}));
  EXPECT_EQ(saved->armor(0).gems, (Ids{0, 0, 0}));
  auto mentions = [&log](std::int64_t id) {
    int n = 0;
    for (const auto& r : log.records) n += r.find(std::to_string(id)) != std::string::npos ? 1 : 0;
    return n;
  };
  // The orphan and the unknown decoration are skipped, with one log record naming each.
  EXPECT_EQ(mentions(kOrphan), 1);
  EXPECT_EQ(mentions(kUnknownDecoration), 1);
}

}  // namespace
}  // namespace build_tables
