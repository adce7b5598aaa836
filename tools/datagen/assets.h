// Application assets that come with the data set: placeholder pictures for every image name the
// program can form from the data, and the texture atlases of the map view.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "table.h"
#include "world.h"

struct AssetFile {
  std::string path;  // relative to the assets folder
  std::vector<std::uint8_t> bytes;
};

// Picture names (without ".png") the program forms from these tables, sorted.
std::vector<std::string> imageNames(const std::vector<Table>& tables);
// Placeholder pictures (those of imageNames and the `fixed` names besides) and the atlases
// (icons.json with icons.png, map<id>.json with its picture).
std::vector<AssetFile> buildAssets(const World& w, const std::vector<Table>& tables,
                                   const std::vector<std::string>& fixed = {});
