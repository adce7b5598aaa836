// The view families besides the common grid, made by registerListViewFamilies.
#pragma once

#include <memory>

class ListViewFamily;

// Skills grouped by category with the jumping group header; a level line in numeric mode.
std::shared_ptr<ListViewFamily> makeSkillGridFamily();
// Decorations grouped by slot level; a count line in numeric mode.
std::shared_ptr<ListViewFamily> makeDecorGridFamily();
