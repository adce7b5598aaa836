// Search condition sets beside each data set, and the user-data fixture of the stand-in service.
#pragma once

#include <string>

#include "world.h"

// {"easy": preset, "easy-weapon": ..., "medium": ..., "hard": ..., "infeasible": ...,
// "large-limit": ...}, each in the stored form of the saved search conditions.
std::string searchPresetsJson(const World& w);
// The "userData" object of a sync reply: 50 talismans, decoration limits, starred entries.
std::string userFixtureJson(const World& w);
