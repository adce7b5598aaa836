// The named condition sets the data-set generator writes beside the data set
// (assets/search_presets.json: "easy", "easy-weapon", "medium", "hard", "infeasible", "large-limit"), for the
// snapshot tool, tests and benchmarks that want a search of a known kind on the installed set.
#pragma once

#include <optional>
#include <string>

#include "base/buildsim/records/simulator_preset.h"

namespace search_presets {

// The set of that name, or none when the file or the name is missing or does not decode.
std::optional<SimulatorPreset> load(const std::string& name);

}  // namespace search_presets
