// The texture-atlas file format of the map view: a JSON object naming each picture of one atlas
// image and its rectangle. Plain C++ over nlohmann-json.
//
//   {"frames": {"<name>": {"frame": {"x","y","w","h"}, "rotated": bool, "trimmed": bool,
//                          "spriteSourceSize": {"x","y","w","h"}, "sourceSize": {"w","h"}}, …},
//    "meta": {"image": "<file name beside the JSON>"}}
//
// Every member above is required with that type; numbers may be integers or fractions and are
// read as doubles; other members are ignored. Frames keep the order of the file.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct AtlasRect {
  double left = 0, top = 0, right = 0, bottom = 0;
  double width() const { return right - left; }
  double height() const { return bottom - top; }
  friend bool operator==(const AtlasRect&, const AtlasRect&) = default;
};

struct AtlasFrame {
  std::string name;
  AtlasRect frame;         // where the stored picture lies in the atlas image
  bool rotated = false;    // stored a quarter turn clockwise
  bool trimmed = false;    // required by the format, not used
  AtlasRect sourceRect;    // where the stored picture lies in the full, untrimmed picture
  double sourceWidth = 0;  // size of the full picture
  double sourceHeight = 0;
};

struct Atlas {
  std::string imagePath;  // the JSON's folder + "/" + meta.image ("texturesheets/icons.png")
  std::vector<AtlasFrame> frames;
};

struct AtlasParseResult {
  std::optional<Atlas> atlas;
  std::string error;  // what is wrong, when `atlas` is empty
};

// Parses the atlas text read from `jsonPath` (a path below the asset folder).
AtlasParseResult parseAtlas(std::string_view text, std::string_view jsonPath);
