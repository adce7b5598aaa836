// The extra-skill page's process-wide state and its entry tiles.
//
// The selection (activated, unchecked and selected entries) outlives the page, so coming back to
// it shows the same; each entry's tile follows a notifier of its own, made on first use and kept
// for the process, so a tap redraws the tiles it changes and nothing else.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "base/buildsim/records/extra_skill_list.h"
#include "base/buildsim/records/id_map.h"
#include "base/flow/flow_state.h"
#include "domain/pages/build/extra_page_model.h"

class QWidget;

class ExtraSkillWidgets {
 public:
  static extra_page::Selection& state();
  // The notifier of the tile of `code`.
  static FlowVoid& ref(std::int64_t code);

  // A tap on the tile of `code`: see extra_page::Selection::tap; the changed tiles redraw.
  static void onSelect(std::int64_t code);

  // The entries shown: the activated ones, then those the last extra-skill search found, less
  // those the rules leave out (extra_skill::entries).
  static std::vector<std::int64_t> entries(bool hideSlotSkills);
  // What the entry rules read of the game data.
  static extra_skill::SkillFacts skillFacts();

  // The tile of `code`, following its notifier; `wanted`: skill id → wanted level.
  static QWidget* buildTile(std::int64_t code, const IdMap<std::int64_t>& wanted);
  // The tile's content as it stands now.
  static QWidget* buildSkillItem(std::int64_t code, const IdMap<std::int64_t>& wanted, bool activated,
                                 bool canceled);
};
