#include "base/buildsim/records/search_presets.h"

#include "base/sdk/core/decode_error.h"
#include "base/sdk/core/json_io.h"
#include "base/sdk/data/asset_bundle.h"

namespace search_presets {

std::optional<SimulatorPreset> load(const std::string& name) {
  const std::shared_ptr<AssetBundle> bundle = AssetBundle::installed();
  if (!bundle) return std::nullopt;
  try {
    const json_io::Json all = json_io::parse(bundle->loadString("assets/search_presets.json"));
    const json_io::Json* set = all.is_object() ? json_io::optional(all, name.c_str()) : nullptr;
    if (!set) return std::nullopt;
    return SimulatorPreset::fromJson(*set);
  } catch (const std::exception&) {
    // A missing file, text that is not JSON, a set that does not decode.
    return std::nullopt;
  }
}

}  // namespace search_presets
