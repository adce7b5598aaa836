/*
 * Maps the coordinator's state and the extra phase to the page's controls and link, and computes
 * the magnifier's position at a given phase of its turn.
 */
#include "domain/pages/build/search_page_model.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace search_page {

Controls controlsFor(BuildSimulatorState state) {
  switch (state) {
    case BuildSimulatorState::Ended:
      return {true, SecondButton::extraSearch, true, false};
    case BuildSimulatorState::Working:
      return {false, SecondButton::stop, true, true};
    case BuildSimulatorState::Preparing:
      return {false, SecondButton::stopping, true, false};
    case BuildSimulatorState::Idle:
      break;
  }
  // Idle, and any value outside the enum, enable nothing.
  return {false, SecondButton::extraSearch, false, false};
}

std::string floatingTarget(int extraPhase) {
  return extraPhase < 0 ? "app://build/searchresults" : "app://build/searchextra";
}

std::pair<double, double> magnifierOffset(double t) {
  constexpr double kLimit = 4.243281471004243;
  const double angle = 2 * std::numbers::pi * t;
  // Example: t = 0 gives 6 cos = 6, clamped to 4.243, so the offset is (7.243, 3).
  return {3 + std::clamp(6 * std::cos(angle), -kLimit, kLimit),
          3 + std::clamp(6 * std::sin(angle), -kLimit, kLimit)};
}

}  // namespace search_page
