/*
 * Turns each search-coordinator state into "BuildSimulatorState." plus its name, for log lines.
 */
#include "domain/gamedata/build_simulator_state.h"

std::string toString(BuildSimulatorState state) {
  switch (state) {
    case BuildSimulatorState::Idle:
      return "BuildSimulatorState.Idle";
    case BuildSimulatorState::Preparing:
      return "BuildSimulatorState.Preparing";
    case BuildSimulatorState::Working:
      return "BuildSimulatorState.Working";
    case BuildSimulatorState::Ended:
      return "BuildSimulatorState.Ended";
  }
  // Reached only by a value outside the four enumerators; it is printed as its integer, so 7 gives
  // "BuildSimulatorState.7".
  return "BuildSimulatorState." + std::to_string(static_cast<int>(state));
}
