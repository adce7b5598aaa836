// The wiki skill list: skills grouped by category, weapon skills first, with the group header that jumps to
// another category.
#pragma once

#include "domain/wiki/lists/list_delegate.h"

class SkillsListDelegate : public ListDelegate {
 public:
  std::string title() const override;
  std::string filterKey() const override { return "skill_dialog_filter_cur_index"; }
  void initFilters() override;
  std::string processor(const EntryRow& row, const ListDelegate& filtering) const override;
  void organize(ListRows& rows) const override;
  std::optional<ListGroups> countGroups(const ListRows& rows) const override;
  std::string_view viewKind() const override { return "skills"; }
};
