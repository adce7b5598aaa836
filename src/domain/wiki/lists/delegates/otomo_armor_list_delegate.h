// The wiki list of companion armour; its rarity filter covers the companion-weapon range.
#pragma once

#include "domain/wiki/lists/list_delegate.h"

class OtomoArmorListDelegate : public ListDelegate {
 public:
  std::string title() const override;
  std::string filterKey() const override { return "otomo_armor_dialog_filter_cur_index"; }
  void initFilters() override;
  std::string processor(const EntryRow& row, const ListDelegate& filtering) const override;
  void organize(ListRows& rows) const override;
};
