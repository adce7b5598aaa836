// The filter lists of the weapon lists and pickers, one per weapon type (0 longsword … 13 bow).
//
// Every list starts with the eight filters all types share, then element and sharpness where the
// type has them, then the type's own filters. The shared ones are one object each in all fourteen
// lists, so a filter set while one type is shown is still set after switching to another.
#pragma once

#include <array>

#include "domain/filters/filter.h"

using WeaponFilterSets = std::array<FilterList, 14>;

WeaponFilterSets buildWeaponFilterSets();
