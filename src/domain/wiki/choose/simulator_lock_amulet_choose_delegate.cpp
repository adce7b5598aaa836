/*
 * Locks one talisman into the search conditions at entry 5 of `lockGear`. Reads and writes both
 * check first that the list is long enough, so a shorter list reads as nothing locked and a write
 * is only logged.
 */
#include "domain/wiki/choose/simulator_lock_amulet_choose_delegate.h"

#include "base/buildsim/records/simulator_preset.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/choose/choose_targets.h"

namespace {

constexpr std::size_t kTalismanLock = 5;

}  // namespace

std::string SimulatorLockAmuletChooseDelegate::title() const {
  return Local::tr("loc_qyrn_lock_amulets", {.def = "固定护石"});
}

std::int64_t SimulatorLockAmuletChooseDelegate::isChosen(std::int64_t id) const {
  const SimulatorPreset* p = choose_targets::preset();
  if (!p || p->lockGear.size() <= kTalismanLock) return -1;
  return p->lockGear[kTalismanLock] == signedId(id) ? static_cast<std::int64_t>(kTalismanLock) : -1;
}

void SimulatorLockAmuletChooseDelegate::choose(std::int64_t id, bool chosen, std::optional<std::int64_t>) {
  SimulatorPreset* p = choose_targets::preset();
  if (!p || p->lockGear.size() <= kTalismanLock) {
    choose_targets::nothingToWrite("lock talisman", id);
    return;
  }
  // Ticking saved talisman 3 in custom mode sets entry 5 to −3.
  lockInto(p->lockGear[kTalismanLock], id, chosen);
  written();
}

void SimulatorLockAmuletChooseDelegate::afterWrite() {
  choose_targets::presetWritten();
}
