/*
 * Checks and repairs UTF-8 by alternating two scans: skipAscii runs over plain ASCII bytes, and
 * sequenceAt judges the sequence at the first other byte. utf8IsValid stops at the first malformed
 * sequence, while utf8Lenient copies ASCII runs and good sequences and puts one replacement
 * character in place of each malformed part.
 */
#include "base/sdk/formats/utf8.h"

#include <cstdint>
#include <cstring>

namespace {

constexpr std::string_view kReplacement = "\xEF\xBF\xBD";

// Length of the well-formed sequence at `i`, or 0 when it is malformed; `consumed` is set to the
// length of the maximal malformed subpart (at least 1) in that case.
std::size_t sequenceAt(const unsigned char* s, std::size_t n, std::size_t i, std::size_t& consumed) {
  const unsigned char b = s[i];
  std::size_t need = 0;
  unsigned char lower = 0x80;
  unsigned char upper = 0xBF;
  // The lead byte fixes how many continuation bytes follow, and for E0, ED, F0 and F4 it narrows
  // the range of the first one, which keeps out overlong forms, surrogates and values past
  // U+10FFFF. C0, C1, F5 to FF and stray continuation bytes all take the last branch.
  if (b >= 0xC2 && b <= 0xDF) {
    need = 1;
  } else if (b == 0xE0) {
    need = 2;
    lower = 0xA0;
  } else if ((b >= 0xE1 && b <= 0xEC) || b == 0xEE || b == 0xEF) {
    need = 2;
  } else if (b == 0xED) {
    need = 2;
    upper = 0x9F;
  } else if (b == 0xF0) {
    need = 3;
    lower = 0x90;
  } else if (b >= 0xF1 && b <= 0xF3) {
    need = 3;
  } else if (b == 0xF4) {
    need = 3;
    upper = 0x8F;
  } else {
    consumed = 1;
    return 0;
  }
  std::size_t j = i + 1;
  for (std::size_t k = 0; k < need; ++k) {
    if (j >= n || s[j] < lower || s[j] > upper) {
      // The malformed part runs from the lead byte up to the failing byte, which is left for the
      // next step: E2 82 41 gives consumed 2, one replacement, then 41 copied as ASCII.
      consumed = j - i;
      return 0;
    }
    lower = 0x80;
    upper = 0xBF;
    ++j;
  }
  return j - i;
}

// Skips ASCII eight bytes at a time; most table text is ASCII.
std::size_t skipAscii(const unsigned char* s, std::size_t n, std::size_t i) {
  while (i + 8 <= n) {
    std::uint64_t word;
    std::memcpy(&word, s + i, 8);
    // Stops on a word with any high bit set, and the byte loop below then finds the exact first
    // non-ASCII byte.
    if (word & 0x8080808080808080ULL) break;
    i += 8;
  }
  while (i < n && s[i] < 0x80) ++i;
  return i;
}

}  // namespace

bool utf8IsValid(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::size_t i = 0;
  while (true) {
    i = skipAscii(s, n, i);
    if (i >= n) return true;
    std::size_t consumed = 0;
    const std::size_t len = sequenceAt(s, n, i, consumed);
    if (len == 0) return false;
    i += len;
  }
}

std::string utf8Lenient(std::string_view bytes) {
  const auto* s = reinterpret_cast<const unsigned char*>(bytes.data());
  const std::size_t n = bytes.size();
  std::string out;
  // Only a guess, since each bad byte turns into three output bytes.
  out.reserve(n);
  std::size_t i = 0;
  while (true) {
    const std::size_t ascii = skipAscii(s, n, i);
    out.append(bytes.data() + i, ascii - i);
    i = ascii;
    if (i >= n) return out;
    std::size_t consumed = 0;
    const std::size_t len = sequenceAt(s, n, i, consumed);
    if (len == 0) {
      out.append(kReplacement);
      i += consumed;
    } else {
      out.append(bytes.data() + i, len);
      i += len;
    }
  }
}
