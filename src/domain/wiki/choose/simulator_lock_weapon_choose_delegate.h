// The search page's weapon lock: the one weapon the search must use (entry 1 of the conditions'
// `weapon`, read while its mode, entry 0, is 0). A tick replaces the locked weapon, an untick
// clears it; the page closes after either.
#pragma once

#include "domain/wiki/lists/weapon_common_delegate.h"

class SimulatorLockWeaponChooseDelegate : public WeaponCommonDelegate {
 public:
  std::string title() const override;
  std::string filterKey() const override { return "sim_lock_weapon_dialog_filter_cur_index"; }
  // 0 when the mode is 0 and the id is the locked weapon, else −1.
  std::int64_t isChosen(std::int64_t id) const override;
  // Clears the locked weapon (its card loses the mark), then on a tick locks `id`. The mode and
  // the type entry stay.
  void choose(std::int64_t id, bool chosen, std::optional<std::int64_t> data = std::nullopt) override;

 protected:
  void afterWrite() override;
};
