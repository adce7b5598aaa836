// An asset bundle over any folder: the stored data sets are read through it like the installed
// one ("version" → <folder>/version).
#pragma once

#include "base/sdk/data/asset_bundle.h"

class ExternalAssetBundle : public AssetBundle {
 public:
  explicit ExternalAssetBundle(std::filesystem::path folder) : AssetBundle(std::move(folder)) {}
};
