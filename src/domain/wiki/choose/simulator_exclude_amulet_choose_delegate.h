// The search's excluded talismans (`excludeTalisman`, a saved talisman as −id): a tick appends, an
// untick removes the first occurrence; the select-all button takes every shown talisman.
#pragma once

#include "domain/wiki/choose/amulet_choose_delegate_base.h"

class SimulatorExcludeAmuletChooseDelegate : public AmuletChooseDelegateBase {
 public:
  std::string title() const override;
  std::string filterKey() const override { return "sim_exclude_talisman_dialog_filter_cur_index"; }
  // Select-all, spacer, custom button, filter, star.
  std::vector<ListHeaderButton> headerButtons() const override;
  // The index of the signed id in the list, or −1.
  std::int64_t isChosen(std::int64_t id) const override;
  void choose(std::int64_t id, bool chosen, std::optional<std::int64_t> data = std::nullopt) override;

 protected:
  void afterWrite() override;
};
