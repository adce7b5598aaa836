// Share codes of builds, as an import reads them. Mode 0: the code text, as pasted. Mode 1: a
// link or the text of a QR code, whose "code" query holds the code, as the picture import reads it.
// Every input ends with a status: nothing may escape the decoder.
#include "base/sdk/core/parsed_uri.h"
#include "domain/gamedata/user_build.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  quietLogs();
  const FuzzInput in = splitMode(data, size, 2);
  if (in.mode == 0) {
    UserBuild::decode(in.text());
    return 0;
  }
  try {
    const ParsedUri uri = ParsedUri::make(in.text());
    if (const std::string* code = uri.param("code")) UserBuild::decode(*code, true);
  } catch (const UriFormatError&) {
    // The import reads such text as no code at all.
  }
  return 0;
}
