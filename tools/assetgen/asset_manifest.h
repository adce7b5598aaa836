// The manifest of installed pictures: every name, the program that writes it, and for the kit's
// own pictures how assetgen draws them. Plain C++, shared by assetgen and the asset checks.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <vector>

struct AssetRow {
  enum class Writer { kit, data };
  Writer writer = Writer::kit;
  std::string name;  // below assets/, without ".png" (".jpg" names keep their ending)
  std::string kind;  // kit rows only
  int width = 0, height = 0;
  std::map<std::string, std::string> params;
  int line = 0;

  // The file below assets/: name + ".png", or the name itself when it ends in ".jpg".
  std::string fileName() const;
  std::optional<std::string> param(const std::string& key) const;
  int intParam(const std::string& key, int fallback) const;
  // slice=l,t,r,b as four integers, when given.
  std::optional<std::vector<int>> slice() const;
};

struct AssetManifest {
  std::vector<AssetRow> rows;
  std::vector<std::string> errors;  // "line N: …"; empty when the manifest is sound
};

// Reads the manifest text. Checks names (letters, digits, "_./-", no "..", not absolute), that no
// name is listed twice, and that every kit row has a kind and a size.
AssetManifest parseAssetManifest(const std::string& text);
AssetManifest readAssetManifest(const std::string& path);
