/*
 * Turns the hex digits from the build settings into the fixed-size key and IV arrays. The
 * static_asserts reject a wrong digit count at build time. fromHex converts any pair of hex
 * strings, and configured converts the build-setting pair once and keeps it. Error messages name
 * only the field, never its digits.
 */
#include "base/sdk/formats/container_key.h"

#include "base/sdk/core/errors.h"
#include "build_settings.h"

// A wrong length is a build error here, so configured() can fail at run time only on a non-hex
// digit.
static_assert(build_settings::containerKeyHex.size() == 64, "containerKeyHex must hold 32 bytes in hex");
static_assert(build_settings::containerIvHex.size() == 32, "containerIvHex must hold 16 bytes in hex");

namespace {

// Accepts upper and lower case; -1 marks a byte that is not a hex digit.
int hexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

template <std::size_t N>
std::array<std::uint8_t, N> fromHexDigits(std::string_view hex, const char* what) {
  std::array<std::uint8_t, N> out{};
  // Length is checked first, so the loop below never reads past the text.
  if (hex.size() != 2 * N) throw FormatError(std::string(what) + ": wrong length");
  for (std::size_t i = 0; i < N; ++i) {
    const int hi = hexDigit(hex[2 * i]);
    const int lo = hexDigit(hex[2 * i + 1]);
    if (hi < 0 || lo < 0) throw FormatError(std::string(what) + ": not hex");
    // Digit 2i is the high nibble: "1f" gives 1*16+15 = 31.
    out[i] = static_cast<std::uint8_t>(hi * 16 + lo);
  }
  return out;
}

}  // namespace

const ContainerKey& ContainerKey::configured() {
  // Function-local static: built on the first call. If fromHex throws, the next call tries again.
  static const ContainerKey key = fromHex(build_settings::containerKeyHex, build_settings::containerIvHex);
  return key;
}

ContainerKey ContainerKey::fromHex(std::string_view keyHex, std::string_view ivHex) {
  ContainerKey k;
  k.key = fromHexDigits<32>(keyHex, "container key");
  k.iv = fromHexDigits<16>(ivHex, "container IV");
  return k;
}
