// The build editor's armour chooser: puts a piece into the slot of its armour part (0–4) of the
// build being edited, or empties that slot on an untick; the page closes after either. In custom
// mode a tick still puts in the game piece (custom pieces are made in their own editor), which
// that mode's marks do not show.
#pragma once

#include "domain/wiki/choose/armor_choose_delegate_base.h"
#include "domain/wiki/choose/editing_build_ref.h"

class BuildArmorChooseDelegate : public ArmorChooseDelegateBase {
 public:
  // The build being edited when the chooser opened.
  EditingBuildRef build;

  std::string title() const override;
  std::string filterKey() const override { return "build_choose_armor_dialog_filter_cur_index"; }
  // The kind, then the build being edited.
  void parseDelegateParams(const ListQuery& query) override;
  // The first slot 0–4 of the mode's kind that holds the id, else −1 (also without a build).
  std::int64_t isChosen(std::int64_t id) const override;
  void choose(std::int64_t id, bool chosen, std::optional<std::int64_t> data = std::nullopt) override;

 protected:
  void afterWrite() override;
};
