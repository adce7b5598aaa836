// What the search page shows for the coordinator's state, without the page: its buttons, where
// its floating button leads, the circling magnifier, and its column count per width class.
#pragma once

#include <array>
#include <string>
#include <utility>

#include "domain/gamedata/build_simulator_state.h"

namespace search_page {

// The second button of the bottom bar.
enum class SecondButton {
  extraSearch,  // starts an extra-skill search
  stop,         // stops the running search (red)
  stopping,     // red with a spinner; taps do nothing
};

struct Controls {
  bool searchEnabled = false;
  SecondButton second = SecondButton::extraSearch;
  bool secondEnabled = false;
  // The floating button's magnifier circles over its list.
  bool circlingMagnifier = false;
  friend bool operator==(const Controls&, const Controls&) = default;
};

// Both starts are enabled in state Ended only, so a search cannot be started twice.
Controls controlsFor(BuildSimulatorState state);

// Where the floating button leads: the results of a normal search, else the extra-skill page.
std::string floatingTarget(int extraPhase);

// Columns of the card grid by width class xs, sm, md, lg, xl.
inline constexpr std::array<int, 5> kColumns{1, 2, 2, 3, 6};
// The columns the wanted-skills card (the first card) spans, by the same classes: on the six
// columns of a wide window it takes half the width, its skills flowing in a grid of their own,
// instead of one narrow column beside a page of short cards.
inline constexpr std::array<int, 5> kSkillsSpan{1, 1, 1, 1, 3};

// The magnifier's offset over the list at phase t (0 to 1 along a 2.5-second turn): a circle of
// radius 6 around (3, 3), each axis clamped to ±3√2 ≈ 4.243.
std::pair<double, double> magnifierOffset(double t);
inline constexpr int kMagnifierTurnMs = 2500;

}  // namespace search_page
