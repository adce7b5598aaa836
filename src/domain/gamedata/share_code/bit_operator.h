// The bit stream of the share code: a fixed buffer of 32-bit words written and read field by
// field, each field least significant bit first.
//
// Bit n of the stream is bit (n mod 32) of word (n div 32), and the words are serialised
// little-endian, so bit n is bit (n mod 8) of byte (n div 8). Reads come from outside (links,
// pictures, service data): every read is checked against the stream's end and throws
// BitStreamEnd rather than read past it.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

class BitStreamEnd : public std::out_of_range {
 public:
  using std::out_of_range::out_of_range;
};

class BitOperator {
 public:
  // A zeroed stream of `length` bits (rounded up to whole words), cursor 0.
  explicit BitOperator(std::size_t length);

  // Capacity in bits.
  std::size_t length() const { return length_; }
  // The bit position of the next write or read.
  std::size_t cursor() const { return cursor_; }
  const std::vector<std::uint32_t>& arr() const { return arr_; }

  // Writes bit i of `value` (0 <= i < count <= 64) at cursor + i and advances the cursor.
  // Throws BitStreamEnd when the field would pass the capacity.
  void writeBits(std::uint64_t value, int count);
  // The integer whose bit i is the stream bit at cursor + i; advances the cursor. Throws
  // BitStreamEnd, cursor unchanged, when the field would pass the end.
  std::uint64_t readBits(int count);

  // The words as little-endian bytes.
  std::vector<std::uint8_t> bytes() const;
  // The text form: gzip (with that modification time) of the whole buffer, then base64url.
  std::string toBase64(std::uint32_t mtime) const;

  // The stream of little-endian words in `bytes`; capacity 32 x the number of words. Throws
  // std::invalid_argument when the byte count is not a multiple of 4.
  static BitOperator fromBytes(std::span<const std::uint8_t> bytes);
  // base64url (or standard base64, padding optional), then gunzip of at most kMaxUnpacked
  // bytes, then fromBytes. Throws std::invalid_argument or FormatError for text that is none.
  static BitOperator fromString(std::string_view text);

  // Far more than any code needs (188 bytes): the limit a hostile gzip stream meets.
  static constexpr std::size_t kMaxUnpacked = 4096;

 private:
  std::size_t length_;
  std::size_t cursor_ = 0;
  std::vector<std::uint32_t> arr_;
};
