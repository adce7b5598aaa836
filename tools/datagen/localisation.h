// The localisation tables: one TD table per language and group.
#pragma once

#include <vector>

#include "table.h"
#include "world.h"

// Tables named "<lang>#i18n_<group>" for the given languages, in language then group order.
std::vector<Table> localisationTables(World& w, const std::vector<int>& langs);
