/*
 * Converts bytes to and from URL-safe base64 through a 64-character alphabet for encoding and a
 * 256-entry lookup table for decoding, built at compile time from the same alphabet. Encoding
 * packs three bytes into 24 bits and emits four 6-bit characters; decoding shifts characters into
 * an accumulator and emits a byte whenever eight bits are ready.
 */
#include "domain/gamedata/share_code/base64url.h"

#include <array>

namespace {

constexpr std::string_view kUrlAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

// The 6-bit value of each character; -1 for none. "+" and "/" read as "-" and "_".
constexpr std::array<std::int8_t, 256> decodeTable() {
  std::array<std::int8_t, 256> table{};
  // Every byte starts as −1 so unlisted characters, "=" included, are rejected by decode.
  for (auto& v : table) v = -1;
  for (std::size_t i = 0; i < kUrlAlphabet.size(); ++i)
    table[static_cast<unsigned char>(kUrlAlphabet[i])] = static_cast<std::int8_t>(i);
  table['+'] = 62;
  table['/'] = 63;
  return table;
}
constexpr std::array<std::int8_t, 256> kDecode = decodeTable();

}  // namespace

namespace base64url {

std::string encode(std::span<const std::uint8_t> bytes) {
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  std::size_t i = 0;
  for (; i + 3 <= bytes.size(); i += 3) {
    const std::uint32_t n =
        (std::uint32_t{bytes[i]} << 16) | (std::uint32_t{bytes[i + 1]} << 8) | bytes[i + 2];
    out += kUrlAlphabet[(n >> 18) & 63];
    out += kUrlAlphabet[(n >> 12) & 63];
    out += kUrlAlphabet[(n >> 6) & 63];
    out += kUrlAlphabet[n & 63];
  }
  const std::size_t rest = bytes.size() - i;
  // A one-byte tail gives two characters and "==", a two-byte tail three and "="; for example
  // {0xFF} encodes as "_w==".
  if (rest > 0) {
    std::uint32_t n = std::uint32_t{bytes[i]} << 16;
    if (rest == 2) n |= std::uint32_t{bytes[i + 1]} << 8;
    out += kUrlAlphabet[(n >> 18) & 63];
    out += kUrlAlphabet[(n >> 12) & 63];
    out += rest == 2 ? kUrlAlphabet[(n >> 6) & 63] : '=';
    out += '=';
  }
  return out;
}

std::vector<std::uint8_t> decode(std::string_view text) {
  std::size_t end = text.size();
  // At most two "=" close the text; with them it must be whole groups of four.
  std::size_t padding = 0;
  // A third "=" stays in the text and fails the alphabet check below.
  while (end > 0 && text[end - 1] == '=' && padding < 2) {
    --end;
    ++padding;
  }
  if (padding > 0 && text.size() % 4 != 0) throw std::invalid_argument("base64: padding in the wrong place");
  // One leftover character holds only six bits, too few for a byte.
  if (end % 4 == 1) throw std::invalid_argument("base64: the text ends inside a byte");

  std::vector<std::uint8_t> out;
  out.reserve(end / 4 * 3 + 2);
  std::uint32_t acc = 0;
  int bits = 0;
  for (std::size_t i = 0; i < end; ++i) {
    const std::int8_t v = kDecode[static_cast<unsigned char>(text[i])];
    if (v < 0) throw std::invalid_argument("base64: a character outside the alphabet");
    acc = (acc << 6) | static_cast<std::uint32_t>(v);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<std::uint8_t>(acc >> bits));
      // Keeps only the unread bits; the 2 or 4 left after the last character are dropped.
      acc &= (1u << bits) - 1;
    }
  }
  return out;
}

}  // namespace base64url
