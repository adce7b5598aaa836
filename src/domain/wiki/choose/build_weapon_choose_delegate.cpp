/*
 * Handles the weapon chooser's reads and writes against the build being edited. Each opening reads
 * the part from the address and takes the build; every later read or write goes through
 * `build.live()`, so a build the editor has since closed or replaced is left untouched.
 */
#include "domain/wiki/choose/build_weapon_choose_delegate.h"

#include "base/sdk/core/math_op.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/user_build.h"
#include "domain/gamedata/user_weapon_data.h"
#include "domain/wiki/choose/choose_targets.h"

std::string BuildWeaponChooseDelegate::title() const {
  return Local::tr("loc_qyrn_choose_build_weapon", {.def = "选择配装武器"});
}

void BuildWeaponChooseDelegate::parseDelegateParams(const ListQuery& query) {
  const auto it = query.find("part");
  // A missing "part" gives 0, which is no weapon slot, so the page lists nothing.
  part = it == query.end() ? 0 : MathOp::parseInt(it->second);
  build.take();
  entryStates.clear();
}

ListRows BuildWeaponChooseDelegate::data() const {
  return weaponSlot() ? WeaponCommonDelegate::data() : ListRows{};
}

std::int64_t BuildWeaponChooseDelegate::isChosen(std::int64_t id) const {
  const UserBuild* b = build.live();
  if (!b || !weaponSlot()) return -1;
  return b->weapon(static_cast<std::size_t>(part)).gearId == id ? id : -1;
}

void BuildWeaponChooseDelegate::choose(std::int64_t id, bool chosen, std::optional<std::int64_t>) {
  UserBuild* b = build.live();
  if (!b || !weaponSlot()) {
    choose_targets::nothingToWrite("build weapon", id);
    return;
  }
  // The part is 5 or 6 here, because `weaponSlot()` was checked above.
  UserWeaponData& slot = b->weapon(static_cast<std::size_t>(part));
  choose_targets::replaceGear(
      *this, slot, id, chosen, [&slot, id] { slot.changeGear(id); }, [&slot] { slot.changeGear(0); });
  written();
}

void BuildWeaponChooseDelegate::afterWrite() {
  if (UserBuild* b = build.live()) choose_targets::buildWritten(*b);
}
