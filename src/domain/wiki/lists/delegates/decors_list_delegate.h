// The wiki decoration list: decorations grouped by slot level, largest first.
#pragma once

#include "domain/wiki/lists/list_delegate.h"

// Owns only its title, filter key and filters; sort, groups and search text defer to
// DecorsListDelegateMix.
class DecorsListDelegate : public ListDelegate {
 public:
  std::string title() const override;
  std::string filterKey() const override { return "decor_dialog_filter_cur_index"; }
  void initFilters() override;
  std::string processor(const EntryRow& row, const ListDelegate& filtering) const override;
  void organize(ListRows& rows) const override;
  std::optional<ListGroups> countGroups(const ListRows& rows) const override;
  // Shows its rows in the "decors" view family.
  std::string_view viewKind() const override { return "decors"; }
};
