// The build choosers: what a tick and an untick write into the build being edited, the
// decoration fit, and that nothing is written without that build (or once it is no longer the
// one being edited).
#include "chooser_env.h"
#include "domain/gamedata/armor_row.h"
#include "domain/gamedata/decor_row.h"
#include "domain/gamedata/user_armor_data.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_talisman.h"
#include "domain/gamedata/user_talisman_data.h"
#include "domain/gamedata/user_weapon_data.h"
#include "domain/wiki/choose/build_amulet_choose_delegate.h"
#include "domain/wiki/choose/build_armor_choose_delegate.h"
#include "domain/wiki/choose/build_decor_choose_delegate.h"
#include "domain/wiki/choose/build_weapon_choose_delegate.h"
#include "domain/wiki/lists/decors_list_mix.h"

namespace {

using Ids = std::vector<std::int64_t>;

// Each test gets a fresh empty UserBuild installed as the build being edited, and keeps its own
// pointer to it so the checks still reach it after the editor is pointed elsewhere.
class BuildPickers : public ChooserTest {
 protected:
  void SetUp() override {
    ChooserTest::SetUp();
    // When the data set is missing, the base SetUp skips the test without making env, so calling
    // ud() here would dereference a null environment.
    if (IsSkipped()) return;
    build = std::make_shared<UserBuild>();
    ud().editingBuild = build;
  }
  // Runs `write` and checks that it fired the edited-build signal and marked the build.
  template <class Write>
  void expectBuildWritten(Write write) {
    // Clearing the flag first makes the check below prove that this write set it, not an earlier
    // one.
    build->modified = false;
    Fired edited(ud().buildsChanged);
    write();
    // Fired counts only delivered events, so the queue must be drained before the count is read; a
    // count of exactly one means a single tick or untick signals once.
    flow.drain();
    EXPECT_TRUE(build->modified);
    EXPECT_EQ(edited.count(), 1);
  }
  std::shared_ptr<UserBuild> build;
};

TEST_F(BuildPickers, AWeaponTickClearsTheArtianDigitsAndAnUntickEmptiesTheSlot) {
  const auto swords = Cache::getTableRows("longsword");
  ASSERT_GE(swords.size(), 2u);
  const std::int64_t first = EntryRow(*swords[0]).id(), second = EntryRow(*swords[1]).id();
  // The chooser opened below with part 6 writes this slot and leaves the main weapon at 0.
  UserWeaponData& slot = build->weapon(UserBuild::kSecondWeapon);
  slot.changeGear(first);
  // All eleven artian digits are nonzero, so the reset to eleven zeros after the tick shows in
  // every place.
  slot.artianIds = {1, 2, 3, 4, 5, 6, 1, 2, 3, 4, 1};
  auto d = make<BuildWeaponChooseDelegate>();
  open(*d, "weapons", "longsword", {{"part", "6"}});
  // In the weapon chooser the mark of a chosen row is its own id, and -1 for any other row.
  EXPECT_EQ(d->isChosen(first), first);
  EXPECT_EQ(d->isChosen(second), -1);

  expectBuildWritten([&] { d->choose(second, true); });
  EXPECT_EQ(slot.gearId, second);
  EXPECT_EQ(slot.artianIds, Ids(11, 0));
  EXPECT_EQ(build->weapon(UserBuild::kMainWeapon).gearId, 0);

  // A gem set before the untick shows that emptying the slot also clears its three gems.
  slot.gems = {1, 0, 0};
  expectBuildWritten([&] { d->choose(second, false); });
  EXPECT_EQ(slot.gearId, 0);
  EXPECT_EQ(slot.gems, Ids(3, 0));

  // A part that is no weapon slot lists nothing and writes nothing.
  open(*d, "weapons", "longsword", {{"part", "3"}});
  EXPECT_TRUE(d->rows.empty());
  // Part 3 is an armour slot, so the tick has no weapon slot to fill and armour slot 3 stays
  // empty.
  d->choose(first, true);
  EXPECT_EQ(d->isChosen(first), -1);
  EXPECT_EQ(build->armor(3).gearId, 0);
}

TEST_F(BuildPickers, ArmourGoesToTheSlotOfItsPart) {
  auto d = make<BuildArmorChooseDelegate>();
  open(*d, "armordata");
  // Parts 0 to 4 are the five armour types; no part is passed, so each piece lands in the slot
  // named by its own armorType, and that slot index is its mark.
  for (std::int64_t part = 0; part < 5; ++part) {
    const Ids pieces = ids("armordata", std::nullopt,
                           [part](const DataTDRow& row) { return ArmorRow::armorType(row) == part; });
    ASSERT_FALSE(pieces.empty());
    expectBuildWritten([&] { d->choose(pieces.front(), true); });
    EXPECT_EQ(build->armor(static_cast<std::size_t>(part)).gearId, pieces.front()) << part;
    EXPECT_EQ(d->isChosen(pieces.front()), part);
  }
  const std::int64_t piece = build->armor(2).gearId;
  // Unticking the piece of part 2 empties only slot 2; the other slots filled by the loop keep
  // their pieces.
  expectBuildWritten([&] { d->choose(piece, false); });
  EXPECT_EQ(build->armor(2).gearId, 0);
  EXPECT_NE(build->armor(1).gearId, 0);
}

TEST_F(BuildPickers, ASavedTalismanIsCopiedInAndADeletedOneEmptiesTheSlot) {
  auto saved = std::make_shared<UserTalisman>();
  saved->id = 4242;
  saved->rarity = 5;
  const std::int64_t skill = EntryRow(*Cache::getTableRows("skillcommondata").at(0)).id();
  saved->skills = {{skill, 2}, {0, 0}, {0, 0}};
  // Slot code 6 is copied as size 2 with slotType 1, while codes 1 and 0 stay as they are with
  // type 0, as the checks below show; the two zero skill entries are dropped, leaving one.
  saved->slots = {6, 1, 0};
  ud().talismans.push_back(saved);

  auto d = make<BuildAmuletChooseDelegate>();
  open(*d, "amuletdata", std::nullopt, {{"custom", "1"}});
  ASSERT_EQ(d->rows.size(), 1u);
  expectBuildWritten([&] { d->choose(4242, true); });
  const UserTalismanData& slot = build->talisman();
  EXPECT_EQ(slot.gearId, 4242);
  EXPECT_TRUE(slot.custom);
  EXPECT_EQ(slot.rarity, 5);
  EXPECT_EQ(slot.slots, (Ids{2, 1, 0}));
  EXPECT_EQ(slot.slotType, (Ids{1, 0, 0}));
  ASSERT_EQ(slot.skills.size(), 1u);
  EXPECT_EQ(slot.skills[0], std::make_pair(skill, std::int64_t{2}));
  // The talisman chooser marks the chosen talisman with the build's kTalisman slot index.
  EXPECT_EQ(d->isChosen(4242), static_cast<std::int64_t>(UserBuild::kTalisman));

  // Game mode does not mark a saved talisman of the same id.
  open(*d, "amuletdata", std::nullopt, {{"custom", "0"}});
  EXPECT_EQ(d->isChosen(4242), -1);

  // Once the saved talisman is gone, ticking its id still counts as a write, but it empties the
  // slot and clears the custom flag.
  ud().talismans.clear();
  open(*d, "amuletdata", std::nullopt, {{"custom", "1"}});
  expectBuildWritten([&] { d->choose(4242, true); });
  EXPECT_EQ(slot.gearId, 0);
  EXPECT_FALSE(slot.custom);
}

TEST_F(BuildPickers, DecorationFit) {
  // A decoration fits when its size is at most the place's size and its kind equals the place's
  // kind: size 3 fits a place of 4, size 2 does not fit a place of 1, and kind -1 matches neither
  // 0 nor 1.
  const struct {
    std::int64_t decorSize, decorKind, placeSize, kind;
    bool fits;
  } cases[] = {
      {1, 1, 1, 1, true}, {2, 1, 1, 1, false},  {3, 1, 4, 1, true},   {1, 0, 3, 1, false},
      {2, 0, 2, 0, true}, {1, -1, 4, 1, false}, {1, -1, 4, 0, false}, {4, 0, 4, 0, true},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(BuildDecorChooseDelegate::fits(c.decorSize, c.decorKind, c.placeSize, c.kind), c.fits)
        << c.decorSize << " " << c.decorKind << " " << c.placeSize << " " << c.kind;
  }
  // For part 7 the place kind follows the talisman's slotType: slotType 0 at idx 0 gives kind 1,
  // and slotType 1 at idx 1 gives kind 0.
  build->talisman().slotType = {0, 1, 0};
  // Armour parts 0 and 4 give kind 1 and weapon parts 5 and 6 give kind 0; part 8, part -1, idx 3
  // and idx -1 give no kind at all.
  const struct {
    std::int64_t part, idx;
    std::optional<std::int64_t> kind;
  } places[] = {{0, 0, 1},
                {4, 2, 1},
                {5, 1, 0},
                {6, 0, 0},
                {7, 0, 1},
                {7, 1, 0},
                {8, 0, std::nullopt},
                {-1, 0, std::nullopt},
                {2, 3, std::nullopt},
                {7, -1, std::nullopt}};
  for (const auto& p : places) {
    EXPECT_EQ(BuildDecorChooseDelegate::placeKind(p.part, p.idx, *build), p.kind) << p.part << "/" << p.idx;
  }

  // A weapon-type talisman place coded 6: weapon decorations of size 1 or 2 only.
  auto d = make<BuildDecorChooseDelegate>();
  open(*d, "accessorydata", std::nullopt, {{"part", "7"}, {"idx", "1"}, {"size", "6"}});
  // The coded size 6 is read as size 2, and the listed rows are limited to weapon decorations
  // (decorType 0) with a group key of at most 2.
  EXPECT_EQ(d->size, 2);
  ASSERT_FALSE(d->rows.empty());
  for (const EntryRow& row : d->rows) {
    EXPECT_EQ(DecorRow::decorType(row.table()), 0);
    EXPECT_LE(DecorsListDelegateMix::groupKey(row), 2);
  }
  const std::int64_t decor = d->rows.front().id();
  expectBuildWritten([&] { d->choose(decor, true); });
  // The tick writes the decoration into talisman gem index 1, the idx the chooser was opened with;
  // the other gems stay 0.
  EXPECT_EQ(build->talisman().gems, (Ids{0, decor, 0}));
  EXPECT_EQ(d->isChosen(decor), 0);
  expectBuildWritten([&] { d->choose(decor, false); });
  EXPECT_EQ(build->talisman().gems, Ids(3, 0));
}

TEST_F(BuildPickers, NothingIsWrittenWithoutTheBuildBeingEdited) {
  const std::int64_t sword = EntryRow(*Cache::getTableRows("longsword").at(0)).id();
  const std::int64_t helm =
      ids("armordata", std::nullopt, [](const DataTDRow& r) { return ArmorRow::armorType(r) == 0; }).at(0);
  const std::int64_t talisman = EntryRow(*Cache::getTableRows("amuletdata").at(0)).id();
  auto weapon = make<BuildWeaponChooseDelegate>();
  auto armour = make<BuildArmorChooseDelegate>();
  auto amulet = make<BuildAmuletChooseDelegate>();
  auto decor = make<BuildDecorChooseDelegate>();
  // Opened while the build was edited, then the editor closed it (or opened another).
  open(*weapon, "weapons", "longsword", {{"part", "5"}});
  open(*armour, "armordata");
  open(*amulet, "amuletdata");
  open(*decor, "accessorydata", std::nullopt, {{"part", "0"}, {"idx", "0"}, {"size", "4"}});
  EXPECT_FALSE(decor->rows.empty());
  // Pointing the editor at a different build makes every earlier chooser stale: the checks below
  // require that none of their ticks reaches the old build or fires buildsChanged.
  ud().editingBuild = std::make_shared<UserBuild>();
  Fired edited(ud().buildsChanged);
  weapon->choose(sword, true);
  armour->choose(helm, true);
  amulet->choose(talisman, true);
  decor->choose(decor->rows.front().id(), true);
  flow.drain();
  EXPECT_EQ(edited.count(), 0);
  EXPECT_FALSE(build->modified);
  EXPECT_EQ(build->weapon(5).gearId, 0);
  EXPECT_EQ(build->armor(0).gearId, 0);
  EXPECT_EQ(build->talisman().gearId, 0);
  EXPECT_EQ(build->armor(0).gems, Ids(3, 0));
  // The stale weapon chooser no longer marks the sword either.
  EXPECT_EQ(weapon->isChosen(sword), -1);

  // Opened with nothing being edited: empty decoration list, no marks, no writes.
  ud().editingBuild = nullptr;
  // With no build being edited, the decoration chooser lists nothing, and the armour and talisman
  // choosers mark nothing and fire no signal on a tick.
  open(*decor, "accessorydata", std::nullopt, {{"part", "9"}, {"idx", "7"}});
  EXPECT_TRUE(decor->rows.empty());
  open(*armour, "armordata");
  EXPECT_EQ(armour->isChosen(helm), -1);
  armour->choose(helm, true);
  open(*amulet, "amuletdata");
  EXPECT_EQ(amulet->isChosen(talisman), -1);
  amulet->choose(talisman, true);
  flow.drain();
  EXPECT_EQ(edited.count(), 0);
}

}  // namespace
