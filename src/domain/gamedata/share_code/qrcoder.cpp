/*
 * Turns an integer into a scrambled 64-bit field and back, using parameters derived from a text
 * key. Encryption XORs with a mask, rotates left, swaps adjacent bit pairs, shifts the result up 8
 * bits and appends a check byte. Decryption recomputes the check byte from the upper bits and,
 * when it matches, undoes the swap, the rotation and the mask in reverse order. generateParams
 * runs again on every call, so both sides only need the same key.
 */
#include "domain/gamedata/share_code/qrcoder.h"

#include <array>

#include <build_settings.h>

namespace {

constexpr std::uint64_t kEvenBits = 0x5555555555555555ULL;
constexpr std::uint64_t kOddBits = 0xAAAAAAAAAAAAAAAAULL;

// Bits 2k and 2k+1 trade places; the bits moving down go by a sign-filling shift.
std::int64_t swapBitPairs(std::int64_t x) {
  const auto u = static_cast<std::uint64_t>(x);
  const auto up = static_cast<std::int64_t>((u & kEvenBits) << 1);
  const auto down = static_cast<std::int64_t>(u & kOddBits) >> 1;
  return up | down;
}

std::uint8_t checkByte(std::int64_t swapped, std::uint64_t multiplier) {
  std::uint64_t sum = static_cast<std::uint64_t>(build_settings::shareCodeCheckStart);
  const auto u = static_cast<std::uint64_t>(swapped);
  // The start value plus each of the eight bytes times the multiplier, keeping the low byte; only
  // the multiplier's low byte affects the result.
  for (int b = 0; b < 8; ++b) sum += ((u >> (8 * b)) & 0xFF) * multiplier;
  return static_cast<std::uint8_t>(sum & 0xFF);
}

std::int64_t rotateLeft(std::int64_t x, int count) {
  const auto u = static_cast<std::uint64_t>(x);
  return static_cast<std::int64_t>((u << count) | static_cast<std::uint64_t>(x >> (64 - count)));
}

std::int64_t rotateRight(std::int64_t x, int count) {
  const auto u = static_cast<std::uint64_t>(x);
  return static_cast<std::int64_t>((u >> count) | (u << (64 - count)));
}

}  // namespace

namespace qrcoder {

CryptoParams generateParams(std::string_view key) {
  std::array<std::uint32_t, 4> words{};
  for (std::size_t i = 0; i < key.size(); ++i) {
    const auto byte = static_cast<std::uint8_t>(key[i]);
    // Key bytes go round-robin to the four words: bytes 0, 4, 8 and so on all mix into word 0.
    std::uint32_t& w = words[i % 4];
    w = static_cast<std::uint32_t>(w * static_cast<std::uint32_t>(build_settings::shareCodeHashMultiplier)) ^
        byte ^ static_cast<std::uint32_t>(build_settings::shareCodeHashConstant);
  }
  CryptoParams params;
  params.xorMask = words[0] ^ words[1];
  // The rotation lies between 1 and the modulus and is never 0, which keeps the 64 - count shifts
  // in the rotations below 64.
  params.rotation =
      static_cast<int>(words[2] % static_cast<std::uint32_t>(build_settings::shareCodeRotationModulus)) + 1;
  // Setting bit 0 makes the multiplier odd, so it is never zero.
  params.multiplier = words[3] | 1u;
  return params;
}

std::int64_t encryptInt(std::int64_t value, std::string_view key) {
  const CryptoParams p = generateParams(key);
  const std::int64_t x = value ^ static_cast<std::int64_t>(p.xorMask);
  const std::int64_t swapped = swapBitPairs(rotateLeft(x, p.rotation));
  // The 8-bit shift drops the top 8 bits of the swapped value to make room for the check byte.
  return static_cast<std::int64_t>(static_cast<std::uint64_t>(swapped) << 8) |
         checkByte(swapped, p.multiplier);
}

std::int64_t decryptInt(std::int64_t value, std::string_view key) {
  const CryptoParams p = generateParams(key);
  // The arithmetic shift recovers the swapped value, and its top 8 bits are copies of bit 63 of
  // the field.
  const std::int64_t s = value >> 8;
  if (checkByte(s, p.multiplier) != static_cast<std::uint8_t>(value & 0xFF)) {
    throw std::invalid_argument("Checksum mismatch or invalid key");
  }
  // Reverses encryptInt step by step: the pair swap is its own inverse, then a right rotation by
  // the same count, then the same mask.
  return rotateRight(swapBitPairs(s), p.rotation) ^ static_cast<std::int64_t>(p.xorMask);
}

}  // namespace qrcoder
