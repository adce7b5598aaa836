// The text the search page's report tool puts on the clipboard, for a user to send along with a
// description of a search that went wrong.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "base/buildsim/records/simulator_preset.h"

// Compact JSON with three members in this order: "conditions", the preset's stored form;
// "my_talisman", the user's saved talismans, each in its service form; "my_decors", the user's
// decoration limits as {"id", "num"}. Empty collections give empty lists.
std::string searchIssueReport(const SimulatorPreset& preset,
                              const std::vector<nlohmann::ordered_json>& talismans,
                              const std::vector<std::pair<std::int64_t, std::int64_t>>& decors);
