// The search's locked armour pieces: entries 0–4 of the conditions' `lockGear`, one per armour
// part, a custom piece as −id. A tick replaces the part's locked piece, an untick clears it; the
// page closes after either.
#pragma once

#include "domain/wiki/choose/armor_choose_delegate_base.h"

class SimulatorLockArmorChooseDelegate : public ArmorChooseDelegateBase {
 public:
  std::string title() const override;
  std::string filterKey() const override { return "sim_lock_armor_dialog_filter_cur_index"; }
  // The first entry 0–4 holding the signed id, else −1.
  std::int64_t isChosen(std::int64_t id) const override;
  // Clears the entry of the piece's part (the old piece's card loses its mark when it is of the
  // kind shown), then on a tick stores the signed id there.
  void choose(std::int64_t id, bool chosen, std::optional<std::int64_t> data = std::nullopt) override;

 protected:
  void afterWrite() override;
};
