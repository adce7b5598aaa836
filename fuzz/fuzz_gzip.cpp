// gzip members in memory: the reader takes any bytes; what it reads back from its own writer is
// what went in.
#include <algorithm>
#include <cstdlib>

#include "base/sdk/core/errors.h"
#include "base/sdk/core/gzip.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::span<const std::uint8_t> bytes(data, size);
  try {
    gzipDecompress(bytes);
  } catch (const FormatError&) {
  }
  const auto packed = gzipCompress(bytes, 0);
  const auto unpacked = gzipDecompress(packed);
  if (!std::equal(unpacked.begin(), unpacked.end(), bytes.begin(), bytes.end())) std::abort();
  return 0;
}
