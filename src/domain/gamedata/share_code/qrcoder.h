// The scrambling of the share code's misc fields (author and expiry): a key-derived XOR mask,
// rotation and multiplier, and a check byte that tells a damaged or foreign field.
//
// This is a format, not protection: the constants are fixed in the build settings and equal in
// every build, so any copy of the program reads any code. All arithmetic is on 64-bit two's
// complement integers with sign-filling right shifts. decryptInt reverses encryptInt exactly
// while the bit-swapped value stays below 2^55, which holds for values below 2^32 (user ids and
// times in seconds) with rotation counts of at most 22; the settings keep the count there.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string_view>

namespace qrcoder {

struct CryptoParams {
  std::uint32_t xorMask = 0;
  int rotation = 1;
  std::uint64_t multiplier = 1;
};

// Four 32-bit words from the key's bytes (the low byte of each character), then the parameters.
CryptoParams generateParams(std::string_view key);

std::int64_t encryptInt(std::int64_t value, std::string_view key);
// Throws std::invalid_argument("Checksum mismatch or invalid key") when the check byte differs.
std::int64_t decryptInt(std::int64_t value, std::string_view key);

}  // namespace qrcoder
