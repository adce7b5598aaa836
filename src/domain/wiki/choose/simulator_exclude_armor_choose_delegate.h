// The search's excluded armour pieces (`excludeArmor`, a custom piece as −id, so a game piece and
// a custom piece of the same id are two entries): a tick appends, an untick removes the first
// occurrence; the select-all button takes every shown piece.
#pragma once

#include "domain/wiki/choose/armor_choose_delegate_base.h"

class SimulatorExcludeArmorChooseDelegate : public ArmorChooseDelegateBase {
 public:
  std::string title() const override;
  std::string filterKey() const override { return "sim_exclude_armor_dialog_filter_cur_index"; }
  // Select-all, spacer, filter, star.
  std::vector<ListHeaderButton> headerButtons() const override;
  // The index of the signed id in the list, or −1.
  std::int64_t isChosen(std::int64_t id) const override;
  void choose(std::int64_t id, bool chosen, std::optional<std::int64_t> data = std::nullopt) override;

 protected:
  void afterWrite() override;
};
