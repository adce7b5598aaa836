// The texture-atlas files of the map view, read from the asset folder (which a data update
// replaces).
#include "fuzz_input.h"
#include "ui/sprites/plain/atlas_format.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLogs();
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  const AtlasParseResult result = parseAtlas(text, "texturesheets/icons.json");
  // A refusal always says why.
  if (!result.atlas && result.error.empty()) __builtin_trap();
  return 0;
}
