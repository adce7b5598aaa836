// The states of the build search coordinator.
#pragma once

#include <string>

enum class BuildSimulatorState { Idle, Preparing, Working, Ended };

// "BuildSimulatorState." followed by the value's name.
std::string toString(BuildSimulatorState state);
