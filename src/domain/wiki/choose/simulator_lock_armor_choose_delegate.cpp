/*
 * Locks armour pieces into the search conditions' `lockGear`, one entry per part. Reads scan
 * entries 0 to 4 for the signed id; writes go to the entry that `partOf` gives for the piece.
 */
#include "domain/wiki/choose/simulator_lock_armor_choose_delegate.h"

#include "base/buildsim/records/simulator_preset.h"
#include "domain/gamedata/local.h"
#include "domain/wiki/choose/choose_targets.h"

std::string SimulatorLockArmorChooseDelegate::title() const {
  return Local::tr("loc_qyrn_lock_armors", {.def = "固定防具"});
}

std::int64_t SimulatorLockArmorChooseDelegate::isChosen(std::int64_t id) const {
  const SimulatorPreset* p = choose_targets::preset();
  if (!p) return -1;
  const std::int64_t value = signedId(id);
  // The loop stops at the list's end when it has fewer than five entries, and the first matching
  // part wins.
  for (std::size_t i = 0; i < 5 && i < p->lockGear.size(); ++i) {
    if (p->lockGear[i] == value) return static_cast<std::int64_t>(i);
  }
  return -1;
}

void SimulatorLockArmorChooseDelegate::choose(std::int64_t id, bool chosen, std::optional<std::int64_t>) {
  SimulatorPreset* p = choose_targets::preset();
  const std::optional<std::size_t> part = p ? partOf(id) : std::nullopt;
  // A piece with no part, or one whose part lies past the list, is logged instead of written.
  if (!part || *part >= p->lockGear.size()) {
    choose_targets::nothingToWrite("lock armour", id);
    return;
  }
  lockInto(p->lockGear[*part], id, chosen);
  written();
}

void SimulatorLockArmorChooseDelegate::afterWrite() {
  choose_targets::presetWritten();
}
