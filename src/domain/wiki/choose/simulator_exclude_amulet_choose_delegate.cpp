/*
 * Writes talisman exclusions into the search conditions' `excludeTalisman` through the shared list
 * helpers. It reads and writes the signed id, so a saved talisman and a game talisman of the same
 * id stay apart.
 */
#include "domain/wiki/choose/simulator_exclude_amulet_choose_delegate.h"

#include "base/buildsim/records/simulator_preset.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/choose/choose_targets.h"

std::string SimulatorExcludeAmuletChooseDelegate::title() const {
  return Local::tr("loc_qyrn_exclude_amulets", {.def = "排除护石"});
}

std::vector<ListHeaderButton> SimulatorExcludeAmuletChooseDelegate::headerButtons() const {
  std::vector<ListHeaderButton> buttons = AmuletChooseDelegateBase::headerButtons();
  buttons.insert(buttons.begin(), ListHeaderButton::selectAll);
  return buttons;
}

std::int64_t SimulatorExcludeAmuletChooseDelegate::isChosen(std::int64_t id) const {
  const SimulatorPreset* p = choose_targets::preset();
  // Without conditions, nothing reads as excluded.
  return p ? choose_targets::indexIn(p->excludeTalisman.get(), signedId(id)) : -1;
}

void SimulatorExcludeAmuletChooseDelegate::choose(std::int64_t id, bool chosen, std::optional<std::int64_t>) {
  SimulatorPreset* p = choose_targets::preset();
  if (!p) {
    choose_targets::nothingToWrite("exclude talisman", id);
    return;
  }
  // The sign follows the mode at the moment of the tick: saved talisman 8 in custom mode is stored
  // as −8.
  choose_targets::toggleIn(p->excludeTalisman.get(), signedId(id), chosen);
  state(id).rebuild();
  written();
}

void SimulatorExcludeAmuletChooseDelegate::afterWrite() {
  choose_targets::presetWritten();
}
