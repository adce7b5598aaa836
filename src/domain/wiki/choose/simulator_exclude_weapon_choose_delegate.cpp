/*
 * Keeps the weapon exclusions in the search conditions' `excludeWeapon` by plain id, with no sign,
 * through the shared list helpers. The card is rebuilt after each toggle.
 */
#include "domain/wiki/choose/simulator_exclude_weapon_choose_delegate.h"

#include "base/buildsim/records/simulator_preset.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/choose/choose_targets.h"

std::string SimulatorExcludeWeaponChooseDelegate::title() const {
  return Local::tr("loc_qyrn_exclude_weapons", {.def = "排除武器"});
}

std::vector<ListHeaderButton> SimulatorExcludeWeaponChooseDelegate::headerButtons() const {
  std::vector<ListHeaderButton> buttons = WeaponCommonDelegate::headerButtons();
  buttons.insert(buttons.begin(), ListHeaderButton::selectAll);
  return buttons;
}

std::int64_t SimulatorExcludeWeaponChooseDelegate::isChosen(std::int64_t id) const {
  const SimulatorPreset* p = choose_targets::preset();
  // Without conditions, every weapon reads as not excluded.
  return p ? choose_targets::indexIn(p->excludeWeapon.get(), id) : -1;
}

void SimulatorExcludeWeaponChooseDelegate::choose(std::int64_t id, bool chosen, std::optional<std::int64_t>) {
  SimulatorPreset* p = choose_targets::preset();
  if (!p) {
    choose_targets::nothingToWrite("exclude weapon", id);
    return;
  }
  // A tick on a weapon already listed moves it to the end rather than adding a second copy.
  choose_targets::toggleIn(p->excludeWeapon.get(), id, chosen);
  state(id).rebuild();
  written();
}

void SimulatorExcludeWeaponChooseDelegate::afterWrite() {
  choose_targets::presetWritten();
}
