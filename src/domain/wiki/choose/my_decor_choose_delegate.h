// The owned-decoration limits: every decoration, each card with a count line. A tick gives the
// decoration a limit of 0 (the line then sets the number), an untick removes its limit; every
// change restarts the 5-second save, so a burst of changes is sent once. The page stays open.
#pragma once

#include "domain/wiki/lists/choose_delegate.h"

class MyDecorChooseDelegate : public ChooseDelegate {
 public:
  std::string title() const override;
  // The cards subscribe anew.
  void parseDelegateParams(const ListQuery& query) override;
  std::string processor(const EntryRow& row, const ListDelegate& filtering) const override;
  void organize(ListRows& rows) const override;
  std::optional<ListGroups> countGroups(const ListRows& rows) const override;
  std::string_view viewKind() const override { return "decors"; }
  bool multiSelect() const override { return true; }
  bool numMode() const override { return true; }
  // The index of the decoration's limit, or −1.
  std::int64_t isChosen(std::int64_t id) const override;
  // The number of the limit at `index`.
  std::int64_t selection(std::int64_t index) const override;
  // Chosen: the limit becomes `data` (0 without), added when the decoration has none. Not chosen:
  // the limit is removed.
  void choose(std::int64_t id, bool chosen, std::optional<std::int64_t> data = std::nullopt) override;

 protected:
  void afterWrite() override;
};
