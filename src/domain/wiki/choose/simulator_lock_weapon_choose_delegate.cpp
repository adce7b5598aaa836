/*
 * Locks one weapon into the search conditions from choose_targets::preset(): entry 1 of `weapon`
 * holds the locked id, and isChosen counts it only while entry 0 is 0. Each choice clears entry 1,
 * rebuilds the old card, stores the new id on a tick, rebuilds that card, then calls written() so
 * afterWrite stores the conditions.
 */
#include "domain/wiki/choose/simulator_lock_weapon_choose_delegate.h"

#include "base/buildsim/records/simulator_preset.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/choose/choose_targets.h"

std::string SimulatorLockWeaponChooseDelegate::title() const {
  return Local::tr("loc_qyrn_lock_weapons", {.def = "固定武器"});
}

std::int64_t SimulatorLockWeaponChooseDelegate::isChosen(std::int64_t id) const {
  const SimulatorPreset* p = choose_targets::preset();
  if (!p || p->weapon.size() < 2) return -1;
  return p->weapon[0] == 0 && p->weapon[1] == id ? 0 : -1;
}

void SimulatorLockWeaponChooseDelegate::choose(std::int64_t id, bool chosen, std::optional<std::int64_t>) {
  SimulatorPreset* p = choose_targets::preset();
  if (!p || p->weapon.size() < 2) {
    choose_targets::nothingToWrite("lock weapon", id);
    return;
  }
  const std::int64_t previous = p->weapon[1];
  // Cleared before the tick is applied, so unticking the locked weapon leaves 0; the old card is
  // rebuilt only when something was locked.
  p->weapon[1] = 0;
  if (previous != 0) state(previous).rebuild();
  if (chosen) p->weapon[1] = id;
  state(id).rebuild();
  written();
}

void SimulatorLockWeaponChooseDelegate::afterWrite() {
  choose_targets::presetWritten();
}
