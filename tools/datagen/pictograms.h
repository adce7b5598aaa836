// The pictures of the data set's numbered picture names: element, ailment and stat marks, weapon,
// armour, quest, facility and item pictograms, skill emblems, medals and the map's gatherables.
//
// Each name gets its own drawing, chosen by its folder and number as the program reads them (the
// folder img_icon_misc/ holds element and ailment marks and skill emblems, img_icon_item/ item,
// gear and quest pictures, img_icon_prop/ the stat marks, items/ the map and decoration icons).
// Pictures that the program tints by multiplying or painting over them are drawn light grey with
// a dark outline, so the tint shows and the shape stays readable; the others are drawn in colour.
// Monster portraits are drawn apart (monster_portrait.h).
#pragma once

#include <string>

#include "png.h"

// The picture of `name` (a path below assets/ without ".png") at `size` × `size`.
Image pictogram(const std::string& name, int size);

// The sign of a map marker icon (item icons below 1000, the gatherables 3000–3005, the camps
// 2000 and 2001), drawn dark on the marker's white disc.
void drawMarkerSign(class Canvas& canvas, long id);
