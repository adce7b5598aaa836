// The pictures of the data set's numbered picture names: element, ailment and stat marks, weapon,
// armour, quest, facility and item pictograms, skill emblems, medals and the map's marker icons, as
// SVG documents over the templates of pictures/ (svg_picture.h).
//
// Each name gets its picture by its folder and number as the program reads them (the folder
// img_icon_misc/ holds element and ailment marks and skill emblems, img_icon_item/ item, gear and
// quest pictures, img_icon_prop/ the stat marks, items/ the map and decoration icons). Pictures
// that the program tints by multiplying or painting over them are drawn light grey with a dark
// outline, so the tint shows and the shape stays readable; the others are drawn in colour. Skill
// emblems and medals turn their colours with the number; item pictures past the first round of
// shapes get a pip per round. Monster portraits are put together apart (monster_portrait.h).
#pragma once

#include <string>
#include <vector>

#include "svg_picture.h"

// The picture of `name` (a path below assets/ without ".png"), `size` × `size` pixels.
std::string pictureSvg(const std::string& name, int size);

// The marker icons' sheet: `cell` × `cell` cells, `perRow` in a row, one per id in order (item
// icons below 1000, the gatherables 3000–3005, the camps 2000 and 2001), each a white disc in a
// dark ring with the id's sign on it.
std::string markerSheetSvg(const std::vector<long>& ids, int cell, int perRow);
