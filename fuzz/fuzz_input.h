// What every fuzz target shares: the libFuzzer entry point it defines, the split of an input into
// a leading mode byte (which reader a target drives) and the text that follows, and silence.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

#include "base/sdk/core/logger.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

struct FuzzInput {
  std::uint8_t mode = 0;
  std::span<const std::uint8_t> bytes;

  std::string_view text() const { return {reinterpret_cast<const char*>(bytes.data()), bytes.size()}; }
};

// The first byte picks one of `modes` readers; an empty input picks the first with nothing to read.
inline FuzzInput splitMode(const std::uint8_t* data, std::size_t size, std::uint8_t modes) {
  if (size == 0) return {};
  return {static_cast<std::uint8_t>(data[0] % modes), std::span<const std::uint8_t>(data + 1, size - 1)};
}

// Malformed input is logged and printed by the readers, thousands of times a second: noise here.
inline void quietLogs() {
  static const bool quiet = [] {
    Logger::setRootLevel(LogLevel::OFF);
    setConsoleSink([](std::string_view) {});
    return true;
  }();
  (void)quiet;
}
