/*
 * Keeps the armour exclusions in the search conditions' `excludeArmor`. Reads go through `indexIn`
 * and writes through `toggleIn`, both with the mode's signed id, and the card is rebuilt before
 * `written()` runs.
 */
#include "domain/wiki/choose/simulator_exclude_armor_choose_delegate.h"

#include "base/buildsim/records/simulator_preset.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/choose/choose_targets.h"

std::string SimulatorExcludeArmorChooseDelegate::title() const {
  return Local::tr("loc_qyrn_exclude_armors", {.def = "排除防具"});
}

std::vector<ListHeaderButton> SimulatorExcludeArmorChooseDelegate::headerButtons() const {
  // Unlike the weapon and talisman exclusions, this list is fixed rather than built on the base
  // class's buttons.
  return {ListHeaderButton::selectAll, ListHeaderButton::spacer, ListHeaderButton::filter,
          ListHeaderButton::star};
}

std::int64_t SimulatorExcludeArmorChooseDelegate::isChosen(std::int64_t id) const {
  const SimulatorPreset* p = choose_targets::preset();
  return p ? choose_targets::indexIn(p->excludeArmor.get(), signedId(id)) : -1;
}

void SimulatorExcludeArmorChooseDelegate::choose(std::int64_t id, bool chosen, std::optional<std::int64_t>) {
  SimulatorPreset* p = choose_targets::preset();
  if (!p) {
    choose_targets::nothingToWrite("exclude armour", id);
    return;
  }
  choose_targets::toggleIn(p->excludeArmor.get(), signedId(id), chosen);
  state(id).rebuild();
  written();
}

void SimulatorExcludeArmorChooseDelegate::afterWrite() {
  choose_targets::presetWritten();
}
