/*
 * Narrows the common weapon list to artian base ids and writes the chosen id into the artian
 * editor's shared state.
 */
#include "domain/wiki/choose/artian_weapon_choose_delegate.h"

#include <algorithm>

#include "base/buildsim/records/artian_digits.h"
#include "domain/gamedata/local.h"
#include "domain/pages/artian/artian_weapon_state.h"
#include "domain/wiki/choose/choose_targets.h"

std::string ArtianWeaponChooseDelegate::title() const {
  return Local::tr("loc_qyrn_choose_weapon", {.def = "选择武器"});
}

ListRows ArtianWeaponChooseDelegate::data() const {
  ListRows rows = WeaponCommonDelegate::data();
  std::erase_if(rows, [](const EntryRow& row) { return !isArtianBaseId(row.id()); });
  return rows;
}

std::vector<ListHeaderButton> ArtianWeaponChooseDelegate::headerButtons() const {
  return {ListHeaderButton::spacer, ListHeaderButton::weaponType, ListHeaderButton::filter,
          ListHeaderButton::star};
}

std::int64_t ArtianWeaponChooseDelegate::isChosen(std::int64_t id) const {
  // Only the editor's current weapon is marked, at index 0.
  return id == PageEditArtianWeaponState::weaponId ? 0 : -1;
}

void ArtianWeaponChooseDelegate::choose(std::int64_t id, bool, std::optional<std::int64_t>) {
  PageEditArtianWeaponState::weaponId = id;
  // The roll list is cleaned against the new id before written() is called, so both changes are in
  // place when the write is reported.
  PageEditArtianWeaponState::cleanArtianIds(PageEditArtianWeaponState::artianIds, id);
  written();
}

void ArtianWeaponChooseDelegate::afterWrite() {
  choose_targets::artianWritten();
}
