// The decoration table ("accessorydata") of the generated default data set, as TD text; the small
// set for the CI smoke run.
#pragma once

#include <string>

std::string generatedDecorationTableText();
