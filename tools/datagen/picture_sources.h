// The template files of pictures/, compiled into the generator when it is built
// (embed_pictures.cmake), so it runs from any folder.
#pragma once

#include <span>
#include <string_view>

struct PictureSource {
  std::string_view name;  // the path below pictures/ without ".svg", e.g. "items/potion"
  std::string_view text;
};

// Sorted by name.
std::span<const PictureSource> pictureSources();
