// The wiki armour list. It has no starred-entries filter, so no star button.
#pragma once

#include "domain/wiki/lists/list_delegate.h"

class ArmorsListDelegate : public ListDelegate {
 public:
  std::string title() const override;
  std::string filterKey() const override { return "armor_dialog_filter_cur_index"; }
  void initFilters() override;
  std::string processor(const EntryRow& row, const ListDelegate& filtering) const override;
  void organize(ListRows& rows) const override;
};
