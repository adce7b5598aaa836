// One marker or one floor layer of an area map, as the map page fills them and the map view
// draws them. Plain C++.
#pragma once

#include <cstdint>
#include <string>

#include "base/kit_models/vec2.h"

struct MarkerDefine {
  int id = 0;                        // marker row id; for a floor layer its floor number from 1
  int lootId = 0;                    // loot type of the marker (0 for a layer); taps report it
  kit::Vec2 pos;                     // map units; for a layer the picture's top-left corner
  std::string frameName;             // texture name in the icon atlas (markers) or the map atlas (layers)
  std::uint32_t color = 0xFFFFFFFF;  // ARGB tint; the view replaces its alpha
  int floor = 0;                     // floor index from 0
  double scale = 1;                  // drawing scale of the texture in map units
};
