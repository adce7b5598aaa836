// The extra-skill page's state and texts without the page: the process-wide selection (which
// outlives the page), what a tap on an entry does, the background of an entry, and the header.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "domain/gamedata/build_simulator_state.h"

namespace extra_page {

// Entries taken into the search, unchecked ones and the single selection; the page keeps one
// for the process, so leaving the page and coming back shows the same.
struct Selection {
  // In the order taken.
  std::vector<std::int64_t> activated;
  // Activated entries the user unchecked; they leave at the next Continue.
  std::vector<std::int64_t> canceled;
  // 0: none.
  std::int64_t selection = 0;
  // The entry selected before the current one; −1 at first, never reset.
  std::int64_t lastSelection = -1;

  // A tap on the entry: an activated one is unchecked or checked again; any other becomes the
  // selection. Returns the codes whose tiles must be redrawn, in order.
  std::vector<std::int64_t> tap(std::int64_t code);
  // What a new extra-skill search from the search page starts with.
  void restart();
  bool isActivated(std::int64_t code) const;
  bool isCanceled(std::int64_t code) const;
};

enum class TileBackground {
  activatedCanceled,  // active primary, alpha 128
  activated,          // the theme's select colour
  weaponRelated,      // red 100, alpha 128
  other,              // green 100, alpha 128
  selected,           // accent, alpha 128
};

// The first row that applies: activated and unchecked; activated; (not the selection)
// weapon-related; (not the selection) any other; the selection. Weapon-related: a skill of
// category 3, or spare weapon-type slots.
TileBackground tileBackground(bool activated, bool canceled, bool selected, bool weaponRelated);

// A text whose every "%" that starts no conversion of the formatter (flags "-+ #0", width,
// precision, one of d i u x X o c s f e g, or "%%") is doubled, so that the formatter prints it
// as it stands instead of failing the whole text.
std::string escapeStrayPercents(const std::string& text);

// The progress comment: while the search works, progress and time; otherwise the time it took.
// `elapsed` is already formatted ("hh:mm:ss").
std::string headerComment(BuildSimulatorState state, std::int64_t progress, const std::string& elapsed);
// The info line, only in state Ended and by extra phase: 4 the conditions are loose, 5 every
// build found (fewer than `max`), 6 none; none otherwise.
std::optional<std::string> infoLine(BuildSimulatorState state, int extraPhase, std::int64_t max);

}  // namespace extra_page
