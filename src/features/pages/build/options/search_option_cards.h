// The search page's option cards, made in one place so that the page itself needs none of their
// classes.
#pragma once

#include <memory>
#include <vector>

#include "features/pages/build/options/build_option.h"

namespace build_options {

// The cards in the page's order: skills, weapon, locked gear, the armour, talisman and weapon
// exclusions, decoration limits, empty slots, hunter rank and the result limit.
std::vector<std::unique_ptr<BuildOption>> searchOptionCards();

}  // namespace build_options
