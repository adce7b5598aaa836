// The search's locked talisman: entry 5 of the conditions' `lockGear`, a saved talisman as −id. A
// tick replaces it, an untick clears it; the page closes after either.
#pragma once

#include "domain/wiki/choose/amulet_choose_delegate_base.h"

class SimulatorLockAmuletChooseDelegate : public AmuletChooseDelegateBase {
 public:
  std::string title() const override;
  std::string filterKey() const override { return "sim_lock_amulet_dialog_filter_cur_index"; }
  // 5 when entry 5 holds the signed id, else −1.
  std::int64_t isChosen(std::int64_t id) const override;
  void choose(std::int64_t id, bool chosen, std::optional<std::int64_t> data = std::nullopt) override;

 protected:
  void afterWrite() override;
};
