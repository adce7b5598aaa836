// The slot operations the gear pickers call: gear changes, resets and the re-seating of the
// decorations under new gear.
#include <gtest/gtest.h>

#include "build_record_tables.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_data.h"
#include "support/console_capture.h"

namespace build_tables {
namespace {

using Ids = std::vector<std::int64_t>;

// Each test starts from freshly loaded tables in `data`, which every gear lookup below reads.
class BuildSlotOps : public ::testing::Test {
 protected:
  void SetUp() override { load(data); }
  GameTables data;
};

// A default build has `kSlots` slots. Each one starts empty, and its `part` equals its index.
TEST_F(BuildSlotOps, ANewBuildHasEightEmptySlotsInTheirPositions) {
  UserBuild build;
  for (std::size_t i = 0; i < UserBuild::kSlots; ++i) {
    EXPECT_TRUE(build.gears[i]->isEmpty()) << i;
    EXPECT_EQ(build.gears[i]->part, static_cast<std::int64_t>(i));
  }
  EXPECT_EQ(build.userID, -1);
  EXPECT_EQ(build.iconId, 1);
  EXPECT_EQ(build.colorId, 1);
  EXPECT_EQ(build.name, "荒原狩纪 配装卡片");
  // The talisman counts as empty only while its rarity is unset.
  build.talisman().rarity = 3;
  EXPECT_FALSE(build.talisman().isEmpty());
}

// On a gear change, decorations are seated smallest first, each into the smallest free slot of its
// own kind that fits it. A decoration that finds no slot becomes 0, and so does one of the wrong
// kind.
TEST_F(BuildSlotOps, ReassemblySeatsSmallestFirstIntoTheSmallestFittingSlotOfItsKind) {
  const struct {
    const char* name;
    std::size_t slot;
    std::int64_t gear;
    Ids before;
    Ids after;
  } cases[] = {
      // Sizes 1, 3, 2 under [3, 2, 0]: 1 into the size-2 slot, 2 into the size-3 slot, 3 left over.
      {"weapon [3, 2, 0]", 5, kWeapon320, {kW1, kW3, kW2}, {kW2, kW1, 0}},
      {"equal sizes keep their order", 3, kWaist, {kA1b, 0, kA1}, {kA1, 0, kA1b}},
      {"equal sizes keep their order, reversed", 3, kWaist, {kA1, 0, kA1b}, {kA1b, 0, kA1}},
      {"a weapon decoration never goes into armour", 0, kHead, {kW1, kA1, 0}, {0, kA1, 0}},
      {"an armour decoration never goes into a weapon", 5, kWeapon100, {kA1, kW1, 0}, {kW1, 0, 0}},
      {"slotless gear keeps nothing", 1, kBody, {kA1, kA2, kA3}, {0, 0, 0}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    UserBuild build;
    build.gears[c.slot]->gems = c.before;
    // Slot indexes below 5 go through `armor()` and the rest through `weapon()`, so the
    // `changeGear` of the matching kind runs.
    if (c.slot < 5) {
      build.armor(c.slot).changeGear(c.gear);
    } else {
      build.weapon(c.slot).changeGear(c.gear);
    }
    EXPECT_EQ(build.gears[c.slot]->gems, c.after);
  }
}

TEST_F(BuildSlotOps, TalismanSlotsTakeDecorationsByTheirType) {
  UserTalismanData charm;
  charm.custom = true;
  charm.gearId = 42;
  charm.slots = {2, 2, 1};
  charm.slotType = {0, 1, 0};
  charm.gems = {kW2, kW1, kA2};
  // Trace: `kW1` is seated before `kW2`, so it takes the only weapon-type slot, slot 1. `kA2`
  // takes the size-2 armour slot 0, and `kW2` finds no weapon slot left and becomes 0.
  charm.reassembleGems();
  // The weapon-type slot takes one weapon decoration; the armour decoration the size-2 armour slot.
  EXPECT_EQ(charm.gems, (Ids{kA2, kW1, 0}));
  // A catalogue talisman has no slots of its own.
  charm.custom = false;
  // With `custom` false, the talisman's own `slots` are ignored, so every decoration is dropped.
  charm.reassembleGems();
  EXPECT_EQ(charm.gems, (Ids{0, 0, 0}));
}

TEST_F(BuildSlotOps, AnEmptySlotKeepsItsDecorationsAndTemplatesUseTheirOwnSizes) {
  UserArmorData empty;
  empty.gems = {kW1, kA3, 0};
  // With no gear set, reassembly leaves the gems exactly as they are, even ones of the wrong kind.
  empty.reassembleGems();
  EXPECT_EQ(empty.gems, (Ids{kW1, kA3, 0}));

  UserArmorData shape;
  // `gearId` -1 is a template: it seats into its own `slots`, sizes 1 and 3, so `kA1` goes first
  // and `kA3` second.
  shape.gearId = -1;
  shape.slots = {1, 3, 0};
  shape.gems = {kA3, kA1, 0};
  shape.reassembleGems();
  EXPECT_EQ(shape.gems, (Ids{kA1, kA3, 0}));
}

TEST_F(BuildSlotOps, GearChangesSetTheRecordAndResetsClearIt) {
  UserBuild build;
  UserArmorData& armour = build.armor(2);
  armour.custom = true;
  armour.skills = {{5, 1}};
  // The change takes `part` from the piece's table row, here 3 although the build slot is 2, and
  // clears `custom` and `skills`.
  armour.changeGear(kWaist);
  EXPECT_EQ(armour.gearId, kWaist);
  EXPECT_EQ(armour.part, 3);  // from the piece's row
  EXPECT_FALSE(armour.custom);
  EXPECT_TRUE(armour.skills.empty());
  armour.gems = {kA1, 0, 0};
  armour.slots = {1, 1, 1};
  // Clearing armour zeroes both gems and slots.
  armour.changeGear(0);
  EXPECT_EQ(armour.gearId, 0);
  EXPECT_EQ(armour.gems, (Ids{0, 0, 0}));
  EXPECT_EQ(armour.slots, (Ids{0, 0, 0}));

  // Changing a weapon clears its artian digits, also for the same weapon again.
  UserWeaponData& weapon = build.weapon(6);
  weapon.changeGear(kWeapon320);
  weapon.artianIds[3] = 7;
  // The artian digits are cleared even when the same weapon id is chosen again.
  weapon.changeGear(kWeapon320);
  EXPECT_EQ(weapon.artianIds, Ids(11, 0));
  weapon.gems = {kW1, 0, 0};
  weapon.slots = {2, 0, 0};
  weapon.weaponType = 4;
  weapon.artianIds[0] = 1;
  // Clearing a weapon zeroes its gems and its 11 artian digits but keeps its `slots` and
  // `weaponType`.
  weapon.changeGear(0);
  EXPECT_EQ(weapon.gearId, 0);
  EXPECT_EQ(weapon.gems, (Ids{0, 0, 0}));
  EXPECT_EQ(weapon.slots, (Ids{2, 0, 0}));
  EXPECT_EQ(weapon.weaponType, 4);
  EXPECT_EQ(weapon.artianIds, Ids(11, 0));

  // `templateOf` gives a weapon with only its type set, and `gearId` stays 0.
  UserWeaponData shape = UserWeaponData::templateOf(9);
  EXPECT_EQ(shape.weaponType, 9);
  EXPECT_EQ(shape.gearId, 0);
}

TEST_F(BuildSlotOps, CustomTalismansComeFromTheCollection) {
  auto userData = std::make_shared<UserData>();
  auto owned = std::make_shared<UserTalisman>();
  owned->id = 42;
  owned->rarity = 9;
  owned->skills = {{16777216, 2}, {0, 0}, {7, 1}};
  owned->slots = {6, 2, 0};
  userData->talismans = {owned};
  // `changeGear(id, true)` looks the id up in the current `UserData`'s talismans, so the
  // collection must be set before the call. It is set back to nullptr at the end so later tests
  // see no collection.
  UserData::setCurrent(userData);

  UserTalismanData charm;
  charm.gems = {kW2, kA2, 0};
  // The stored slot value 6 comes out as a size-2 slot with type 1. The skill pair {0, 0} is
  // dropped, and the gems stay because both still fit.
  charm.changeGear(42, true);
  EXPECT_TRUE(charm.custom);
  EXPECT_EQ(charm.gearId, 42);
  EXPECT_EQ(charm.rarity, 9);
  EXPECT_EQ(charm.slots, (Ids{2, 2, 0}));
  EXPECT_EQ(charm.slotType, (Ids{1, 0, 0}));
  EXPECT_EQ(charm.skills, (std::vector<std::pair<std::int64_t, std::int64_t>>{{16777216, 2}, {7, 1}}));
  EXPECT_EQ(charm.gems, (Ids{kW2, kA2, 0}));

  // A custom id the collection lacks keeps the rarity and slots it had, and drops the skills.
  charm.changeGear(43, true);
  EXPECT_EQ(charm.gearId, 43);
  EXPECT_EQ(charm.rarity, 9);
  EXPECT_EQ(charm.slots, (Ids{2, 2, 0}));
  EXPECT_TRUE(charm.skills.empty());

  // A catalogue talisman: not custom, no slots, so the decorations go.
  charm.changeGear(2001);
  EXPECT_FALSE(charm.custom);
  EXPECT_EQ(charm.gems, (Ids{0, 0, 0}));

  // Clearing the talisman resets `rarity` to `kRarityNotSet`, which is what `isEmpty` checks, and
  // zeroes the slot types.
  charm.changeGear(0);
  EXPECT_TRUE(charm.isEmpty());
  EXPECT_EQ(charm.rarity, UserTalismanData::kRarityNotSet);
  EXPECT_EQ(charm.slotType, (Ids{0, 0, 0}));
  UserData::setCurrent(nullptr);
}

TEST_F(BuildSlotOps, IdsTheTablesLackAreDroppedOrSlotlessWithALogLine) {
  LogLines log;
  UserArmorData armour;
  armour.gems = {kUnknownDecoration, kA1, 0};
  armour.changeGear(kHead);
  // Only the unknown decoration becomes 0; the known `kA1` is still seated.
  EXPECT_EQ(armour.gems, (Ids{0, kA1, 0}));

  UserWeaponData weapon;
  weapon.gems = {kW1, 0, 0};
  weapon.changeGear(firstWeaponId(0) + 99);
  // A weapon id missing from the tables acts as slotless gear, so every decoration is dropped.
  EXPECT_EQ(weapon.gems, (Ids{0, 0, 0}));

  // Counts the log records whose text contains the id; each unknown id must be logged exactly
  // once.
  auto mentions = [&log](const std::string& id) {
    int n = 0;
    for (const auto& r : log.records) n += r.find(id) != std::string::npos ? 1 : 0;
    return n;
  };
  EXPECT_EQ(mentions(std::to_string(kUnknownDecoration)), 1);
  EXPECT_EQ(mentions(std::to_string(firstWeaponId(0) + 99)), 1);
}

}  // namespace
}  // namespace build_tables
