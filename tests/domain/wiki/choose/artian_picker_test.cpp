// The artian editor's base-weapon chooser: only base weapons, any tap sets the weapon, cleans the
// digits and fires the editor's signal, never a card signal.
#include "base/buildsim/records/artian_digits.h"
#include "chooser_env.h"
#include "domain/pages/artian/artian_weapon_state.h"
#include "domain/wiki/choose/artian_weapon_choose_delegate.h"

namespace {

class ArtianPicker : public ChooserTest {};

TEST_F(ArtianPicker, AnUntickOfTheCurrentWeaponSetsItAgainAndCleansTheDigits) {
  auto d = make<ArtianWeaponChooseDelegate>();
  open(*d, "weapons", "hammer");
  ASSERT_FALSE(d->rows.empty());
  for (const EntryRow& row : d->rows) EXPECT_TRUE(isArtianBaseId(row.id())) << row.id();
  const std::int64_t weapon = d->rows.front().id();
  PageEditArtianWeaponState::weaponId = weapon;
  // Roll digit 9 names no bonus: cleaned away; the part digits stay.
  PageEditArtianWeaponState::artianIds = {1, 2, 3, 1, 2, 3, 9, 0, 0, 0, 0};
  EXPECT_EQ(d->isChosen(weapon), 0);
  Fired fresher(PageEditArtianWeaponState::fresher);
  Fired card(d->state(weapon));
  d->choose(weapon, false);
  flow.drain();
  EXPECT_EQ(PageEditArtianWeaponState::weaponId, weapon);
  EXPECT_EQ(PageEditArtianWeaponState::artianIds,
            (std::vector<std::int64_t>{1, 2, 3, 1, 2, 3, 0, 0, 0, 0, 0}));
  EXPECT_EQ(fresher.count(), 1);
  EXPECT_EQ(card.count(), 0);
  PageEditArtianWeaponState::weaponId = -1;
  PageEditArtianWeaponState::artianIds.assign(11, 0);
}

}  // namespace
