// Application assets that come with the data set: a picture for every image name the program can
// form from the data, and the texture atlases of the map view. Pictures come out as their sources
// (SVG documents, and PAM rasters for the map floors), which datagen_render turns into the PNG
// files of the same names.
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "table.h"
#include "world.h"

struct AssetFile {
  std::string path;  // relative to the assets folder, or for a picture source to the sources folder
  std::vector<std::uint8_t> bytes;
  bool pictureSource = false;  // an .svg or .pam file that becomes `path` with ".png"
};

// Picture names (without ".png") the program forms from these tables, sorted.
std::vector<std::string> imageNames(const std::vector<Table>& tables);
// The pictures' sources (those of imageNames and the `fixed` names besides) and the atlases
// (icons.json with the source of icons.png, map<id>.json with the source of its picture).
std::vector<AssetFile> buildAssets(const World& w, const std::vector<Table>& tables,
                                   const std::vector<std::string>& fixed = {});
