// The build editor's talisman chooser: puts a game talisman, or a copy of a saved one (its rarity,
// skills and slots), into the talisman slot (7) of the build being edited, or empties the slot on
// an untick; the page closes after either. A saved talisman deleted since the list was shown
// empties the slot.
#pragma once

#include "domain/wiki/choose/amulet_choose_delegate_base.h"
#include "domain/wiki/choose/editing_build_ref.h"

class BuildAmuletChooseDelegate : public AmuletChooseDelegateBase {
 public:
  // The build being edited when the chooser opened.
  EditingBuildRef build;

  // Follows the kind shown.
  std::string title() const override;
  std::string filterKey() const override { return "build_choose_amulet_dialog_filter_cur_index"; }
  // The kind, then the build being edited.
  void parseDelegateParams(const ListQuery& query) override;
  // 7 when the slot holds the id as the kind shown, else −1 (also without a build).
  std::int64_t isChosen(std::int64_t id) const override;
  void choose(std::int64_t id, bool chosen, std::optional<std::int64_t> data = std::nullopt) override;

 protected:
  void afterWrite() override;
};
