/*
 * Packs fields into a fixed array of 32-bit words and reads them back, and one cursor serves both
 * writes and reads. Encoding writes the fields in order, then bytes() flattens the words
 * little-endian and toBase64 gzips and base64url-encodes them. Decoding goes through fromString
 * and fromBytes, then reads the fields back in the same order.
 */
#include "domain/gamedata/share_code/bit_operator.h"

#include "base/sdk/core/gzip.h"
#include "domain/gamedata/share_code/base64url.h"

// Rounding up to whole words means 1497 bits need 47 words, because 46 words hold only 1472 bits.
BitOperator::BitOperator(std::size_t length) : length_(length), arr_((length + 31) / 32, 0) {}

void BitOperator::writeBits(std::uint64_t value, int count) {
  // The check comes before any bit changes, so a write that fails leaves the cursor and the buffer
  // as they were.
  if (count < 0 || count > 64 || cursor_ + static_cast<std::size_t>(count) > length_) {
    throw BitStreamEnd("share code: a field of " + std::to_string(count) + " bits does not fit at bit " +
                       std::to_string(cursor_));
  }
  for (int i = 0; i < count; ++i, ++cursor_) {
    // Stream bit n lives at position n % 32 of word n / 32; for example, cursor 33 is bit 1 of
    // word 1.
    const std::uint32_t bit = 1u << (cursor_ % 32);
    if ((value >> i) & 1u) {
      arr_[cursor_ / 32] |= bit;
    } else {
      // Clearing as well as setting lets a field overwrite bits that are already in the buffer.
      arr_[cursor_ / 32] &= ~bit;
    }
  }
}

std::uint64_t BitOperator::readBits(int count) {
  if (count < 0 || count > 64 || cursor_ + static_cast<std::size_t>(count) > length_) {
    throw BitStreamEnd("share code: ends before a field of " + std::to_string(count) + " bits at bit " +
                       std::to_string(cursor_));
  }
  std::uint64_t value = 0;
  for (int i = 0; i < count; ++i, ++cursor_) {
    if ((arr_[cursor_ / 32] >> (cursor_ % 32)) & 1u) value |= std::uint64_t{1} << i;
  }
  return value;
}

std::vector<std::uint8_t> BitOperator::bytes() const {
  std::vector<std::uint8_t> out;
  out.reserve(arr_.size() * 4);
  for (const std::uint32_t word : arr_) {
    for (int b = 0; b < 4; ++b) out.push_back(static_cast<std::uint8_t>(word >> (8 * b)));
  }
  return out;
}

std::string BitOperator::toBase64(std::uint32_t mtime) const {
  return base64url::encode(gzipCompress(bytes(), mtime));
}

BitOperator BitOperator::fromBytes(std::span<const std::uint8_t> bytes) {
  if (bytes.size() % 4 != 0) {
    throw std::invalid_argument("share code: " + std::to_string(bytes.size()) +
                                " bytes are no whole 32-bit words");
  }
  // The capacity counts every byte, so reads can reach the unused bits at the end of the last
  // word.
  BitOperator stream(bytes.size() * 8);
  for (std::size_t w = 0; w < stream.arr_.size(); ++w) {
    std::uint32_t word = 0;
    for (int b = 0; b < 4; ++b) word |= static_cast<std::uint32_t>(bytes[w * 4 + b]) << (8 * b);
    stream.arr_[w] = word;
  }
  return stream;
}

BitOperator BitOperator::fromString(std::string_view text) {
  const std::vector<std::uint8_t> packed = base64url::decode(text);
  // The decompression limit bounds the size before fromBytes checks that the bytes make whole
  // words.
  return fromBytes(gzipDecompress(packed, kMaxUnpacked));
}
