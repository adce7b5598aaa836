// What the search-condition choosers write, checked in the stored conditions after every tick:
// locks, exclusions with their signed ids, select-all, and what an opening keeps or resets.
#include <algorithm>

#include "base/buildsim/records/simulator_preset.h"
#include "chooser_env.h"
#include "domain/filters/filter.h"
#include "domain/gamedata/armor_row.h"
#include "domain/wiki/choose/simulator_exclude_amulet_choose_delegate.h"
#include "domain/wiki/choose/simulator_exclude_armor_choose_delegate.h"
#include "domain/wiki/choose/simulator_exclude_weapon_choose_delegate.h"
#include "domain/wiki/choose/simulator_lock_armor_choose_delegate.h"
#include "domain/wiki/choose/simulator_lock_weapon_choose_delegate.h"
#include "domain/wiki/lists/keyword_filter.h"

namespace {

using Ids = std::vector<std::int64_t>;

// Helpers that read the game tables and the stored search conditions; the ids come back in table
// order.
class ChooseTargets : public ChooserTest {
 protected:
  // Ids of the armour rows whose armorType is `part`, for example 0 for helms.
  static Ids armourOfPart(std::int64_t part) {
    return ids("armordata", std::nullopt,
               [part](const DataTDRow& row) { return ArmorRow::armorType(row) == part; });
  }
  static Ids weapons(std::string_view type) {
    // Every row of the table named by the weapon type, for example "longsword".
    return ids(type, std::nullopt, [](const DataTDRow&) { return true; });
  }
  // at() throws when the key is missing, so a condition that was never stored fails the test
  // instead of reading as empty.
  static Ids stored(const char* key, const nlohmann::ordered_json& json) { return json.at(key).get<Ids>(); }
};

// Counts the after-write steps of a chooser: how often the search conditions were stored.
class CountingExcludeArmor : public SimulatorExcludeArmorChooseDelegate {
 public:
  int stores = 0;

 protected:
  // Counts each after-write step and then runs the base step, so the conditions are still stored
  // and the stored JSON can be checked alongside the count.
  void afterWrite() override {
    ++stores;
    SimulatorExcludeArmorChooseDelegate::afterWrite();
  }
};

TEST_F(ChooseTargets, LockWeaponReplacesEntryOneAndFiresTheOldWeaponsSignal) {
  const Ids swords = weapons("longsword");
  ASSERT_GE(swords.size(), 2u);
  // Entry 0 is the mode and entry 1 the locked weapon when the mode is 0; entry 2 must survive
  // every write, as the expected lists show.
  preset().weapon = SharedList<std::int64_t>{0, swords[0], 3};
  auto d = make<SimulatorLockWeaponChooseDelegate>();
  open(*d, "weapons", "longsword", {{"highlight", std::to_string(swords[0])}});
  EXPECT_EQ(d->isChosen(swords[0]), 0);
  // Both cards are watched, because replacing the lock must refresh the card that lost its mark as
  // well as the one that gained it.
  Fired old(d->state(swords[0]));
  Fired fresh(d->state(swords[1]));

  d->choose(swords[1], true);
  flow.drain();
  EXPECT_EQ(stored("weapon", storedPreset()), (Ids{0, swords[1], 3}));
  EXPECT_EQ(old.count(), 1);
  EXPECT_EQ(fresh.count(), 1);
  EXPECT_EQ(d->isChosen(swords[0]), -1);

  // The untick writes 0 into entry 1 and keeps entries 0 and 2; the stored form is read without
  // draining, so the store happens within choose.
  d->choose(swords[1], false);
  EXPECT_EQ(stored("weapon", storedPreset()), (Ids{0, 0, 3}));
  // Another mode (a slot combination in entry 1) marks nothing.
  preset().weapon = SharedList<std::int64_t>{1, swords[1], 0};
  EXPECT_EQ(d->isChosen(swords[1]), -1);
}

TEST_F(ChooseTargets, ExcludeWeaponRemovesTheFirstOccurrenceThenAppends) {
  const Ids swords = weapons("longsword");
  ASSERT_GE(swords.size(), 2u);
  const std::int64_t a = swords[0], b = swords[1];
  // The id a appears twice, so the removal can be seen to touch only its first occurrence.
  preset().excludeWeapon = SharedList<std::int64_t>{a, b, a};
  auto d = make<SimulatorExcludeWeaponChooseDelegate>();
  open(*d, "weapons", "longsword");
  // The mark is the index of the id's first occurrence in the list, so b is at 1.
  EXPECT_EQ(d->isChosen(b), 1);
  d->choose(a, false);
  EXPECT_EQ(stored("excludeWeapon", storedPreset()), (Ids{b, a}));
  // A tick removes the id's first occurrence and appends it. {b, a} loses a and gets it back at
  // the end, so nothing changes, while ticking b below turns {b, a} into {a, b}.
  d->choose(a, true);
  EXPECT_EQ(stored("excludeWeapon", storedPreset()), (Ids{b, a}));
  d->choose(b, true);
  EXPECT_EQ(stored("excludeWeapon", storedPreset()), (Ids{a, b}));
  d->choose(b, false);
  EXPECT_EQ(stored("excludeWeapon", storedPreset()), (Ids{a}));
}

TEST_F(ChooseTargets, LockArmourInCustomModeStoresTheNegativeId) {
  const Ids helms = armourOfPart(0);
  ASSERT_GE(helms.size(), 2u);
  const std::int64_t first = helms[0], second = helms[1];
  auto d = make<SimulatorLockArmorChooseDelegate>();
  open(*d, "armordata", std::nullopt, {{"part", "0"}, {"custom", "1"}});
  // In custom mode the lock is stored as the negative id, in the part's entry (index 0 for part 0)
  // of the seven-entry lockGear list.
  d->choose(first, true);
  EXPECT_EQ(stored("lockGear", storedPreset()), (Ids{-first, 0, 0, 0, 0, 0, 0}));

  // Reopened from the card's link: the piece is marked in custom mode only.
  open(*d, "armordata", std::nullopt, {{"part", "0"}, {"highlight", std::to_string(first)}, {"custom", "1"}});
  EXPECT_TRUE(d->custom);
  EXPECT_EQ(d->isChosen(first), 0);
  // The tick that replaces the lock must refresh the card of the piece it displaces.
  Fired oldCard(d->state(first));
  d->choose(second, true);
  flow.drain();
  EXPECT_EQ(oldCard.count(), 1);
  EXPECT_EQ(stored("lockGear", storedPreset()), (Ids{-second, 0, 0, 0, 0, 0, 0}));
  EXPECT_EQ(d->isChosen(first), -1);
  // In game mode the custom piece is not the game piece, and its old entry fires no signal.
  open(*d, "armordata", std::nullopt, {{"custom", "0"}});
  // The stored -second is not the game piece second, so game mode marks nothing and ticking first
  // fires no signal on second's card; the game tick then stores the positive id over the negative
  // one.
  EXPECT_EQ(d->isChosen(second), -1);
  Fired customCard(d->state(second));
  d->choose(first, true);
  flow.drain();
  EXPECT_EQ(customCard.count(), 0);
  EXPECT_EQ(stored("lockGear", storedPreset()), (Ids{first, 0, 0, 0, 0, 0, 0}));
}

TEST_F(ChooseTargets, ExcludeArmourKeepsTheGamePieceAndTheCustomPieceApart) {
  const std::int64_t id = armourOfPart(2).at(0);
  auto d = make<SimulatorExcludeArmorChooseDelegate>();
  open(*d, "armordata");
  d->choose(id, true);
  open(*d, "armordata", std::nullopt, {{"custom", "1"}});
  EXPECT_EQ(d->isChosen(id), -1);
  d->choose(id, true);
  // The game piece excluded first keeps its id, and the custom piece is appended as -id, so both
  // can be excluded at once.
  EXPECT_EQ(stored("excludeArmor", storedPreset()), (Ids{id, -id}));
  // The mark is the index of -id in the list, which is 1.
  EXPECT_EQ(d->isChosen(id), 1);
  d->choose(id, false);
  // The untick removes only -id and leaves the game piece's exclusion.
  EXPECT_EQ(stored("excludeArmor", storedPreset()), (Ids{id}));
}

TEST_F(ChooseTargets, SelectAllTakesTheShownRowsOnlyAndStoresOnce) {
  const Ids helms = armourOfPart(0);
  const std::int64_t hidden = armourOfPart(1).at(0);
  auto d = make<CountingExcludeArmor>();
  open(*d, "armordata", std::nullopt, {{"part", "0"}});
  ASSERT_EQ(d->rows.size(), helms.size());
  // This is set after opening: one excluded piece of part 1, which the part-0 list does not show,
  // and one of the shown helms, so not every shown row is chosen.
  preset().excludeArmor = SharedList<std::int64_t>{hidden, helms[1]};
  EXPECT_FALSE(d->allChosen());

  Fired oneCard(d->state(helms[0]));
  d->chooseAll();
  flow.drain();
  // The whole batch is written and then stored once, and each newly excluded card is refreshed
  // once.
  EXPECT_EQ(d->stores, 1);
  EXPECT_EQ(oneCard.count(), 1);
  // Entries already present keep their places, and each shown row not yet excluded is appended in
  // row order, so helms[1] is not added twice.
  Ids expected{hidden, helms[1]};
  for (const EntryRow& row : d->rows) {
    if (row.id() != helms[1]) expected.push_back(row.id());
  }
  EXPECT_EQ(stored("excludeArmor", storedPreset()), expected);
  EXPECT_TRUE(d->allChosen());

  // All shown are chosen: the second tap unchooses them; the hidden piece stays.
  d->chooseAll();
  EXPECT_EQ(d->stores, 2);
  // Only the shown rows are removed; the piece of part 1 remains.
  EXPECT_EQ(stored("excludeArmor", storedPreset()), (Ids{hidden}));

  // An empty list: the mark is off and a tap changes nothing.
  open(*d, "armordata", std::nullopt, {{"keyword", "qxqxqxqxqxqxqx"}});
  ASSERT_TRUE(d->rows.empty());
  EXPECT_FALSE(d->allChosen());
  d->chooseAll();
  // The store count stays at 2, because a tap over no rows stores nothing.
  EXPECT_EQ(d->stores, 2);
  EXPECT_EQ(stored("excludeArmor", storedPreset()), (Ids{hidden}));
}

TEST_F(ChooseTargets, ALinkWithoutASubTypeClearsTheOldOne) {
  auto d = make<SimulatorExcludeWeaponChooseDelegate>();
  open(*d, "weapons", "bow");
  EXPECT_EQ(d->rows.size(), weapons("bow").size());
  // Opening without a sub type resets the one left by the previous opening, so the list is no
  // longer limited to bows.
  open(*d, "weapons");
  EXPECT_FALSE(d->subTypeName);
  // A sub type outside the fourteen weapon types lists nothing.
  open(*d, "weapons", "armordata");
  EXPECT_TRUE(d->rows.empty());
}

TEST_F(ChooseTargets, TalismanFiltersSurviveAReopenWhileArmourFiltersReset) {
  // Finds the filter keyed "slots", skipping null entries; it returns nullptr when the list has
  // none.
  const auto slotsFilter = [](const FilterList& list) -> Filter* {
    for (const auto& f : list) {
      if (f && f->filterKey() == "slots") return f.get();
    }
    return nullptr;
  };
  auto talismans = make<SimulatorExcludeAmuletChooseDelegate>();
  open(*talismans, "amuletdata", std::nullopt, {{"slots", "1,1,0,0"}, {"custom", "1"}});
  // The second opening passes no parameters, yet the custom mode and the mode-1 slots filter stay
  // as the first opening set them.
  open(*talismans, "amuletdata");
  EXPECT_TRUE(talismans->custom);
  Filter* kept = slotsFilter(talismans->filtersByMode[1]);
  ASSERT_NE(kept, nullptr);
  EXPECT_TRUE(kept->filterOn);
  EXPECT_EQ(kept->values, (std::vector<std::int64_t>{1, 1, 0, 0}));

  auto armour = make<SimulatorExcludeArmorChooseDelegate>();
  open(*armour, "armordata", std::nullopt, {{"slots", "1,1,0,0"}});
  ASSERT_NE(slotsFilter(armour->filters), nullptr);
  EXPECT_TRUE(slotsFilter(armour->filters)->filterOn);
  // The armour chooser, reopened without parameters, turns its slots filter off.
  open(*armour, "armordata");
  EXPECT_FALSE(slotsFilter(armour->filters)->filterOn);
}

}  // namespace
