// The bounded printf-style formatter of table texts, with one of four argument lists.
#include <exception>

#include "base/sdk/core/errors.h"
#include "base/sdk/data/printf_format.h"
#include "fuzz_input.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  static const FormatArgs kArgs[] = {
      {},
      {std::int64_t{-42}},
      {std::int64_t{7}, 3.25, std::string("文本")},
      {std::string("a"), std::string(""), std::int64_t{1} << 62, -0.0},
  };
  const FuzzInput in = splitMode(data, size, 4);
  const FormatArgs& args = kArgs[in.mode];
  PrintfFormat::formatOrKeep(in.text(), args);
  try {
    PrintfFormat::format(in.text(), args);
  } catch (const FormatError&) {
  }
  return 0;
}
