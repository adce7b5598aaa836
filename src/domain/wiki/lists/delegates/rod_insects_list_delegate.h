// The wiki kinsect list; its search text is the entry name.
#pragma once

#include "domain/wiki/lists/list_delegate.h"

class RodInsectsListDelegate : public ListDelegate {
 public:
  std::string title() const override;
  std::string filterKey() const override { return "rodinsects_dialog_filter_cur_index"; }
  void initFilters() override;
  void organize(ListRows& rows) const override;
};
