// app:// addresses, as pages, links in texts and starred entries carry them.
#include "base/sdk/core/parsed_uri.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  try {
    const ParsedUri uri = ParsedUri::make(text);
    uri.param("id");
    ParsedUri::decode(uri.path, false);
  } catch (const UriFormatError&) {
  }
  ParsedUri::decode(text, true);
  return 0;
}
