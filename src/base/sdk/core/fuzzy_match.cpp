/*
 * Lowers UTF-16 text one code unit at a time and tests whether a pattern's units appear in order
 * in it, and converts UTF-8 to UTF-16 for callers that hold narrow strings. fold and foldUnit
 * share one locale, built on first use. containsFolded folds each pattern unit as it searches, so
 * only the text needs folding beforehand.
 */
#include "base/sdk/core/fuzzy_match.h"

#include <locale.h>
#include <wctype.h>

namespace fuzzy {

namespace {

// The C library's Unicode case table: C.UTF-8 is built into the C library, so it is there on
// every machine, whatever locales are installed.
locale_t unicodeLocale() {
  // Built once on the first call; when C.UTF-8 cannot be made, the plain C locale is used instead.
  static const locale_t locale = [] {
    locale_t l = newlocale(LC_CTYPE_MASK, "C.UTF-8", static_cast<locale_t>(nullptr));
    return l != static_cast<locale_t>(nullptr)
               ? l
               : newlocale(LC_CTYPE_MASK, "C", static_cast<locale_t>(nullptr));
  }();
  return locale;
}

}  // namespace

char16_t foldUnit(char16_t unit) {
  // ASCII is lowered here without touching the locale.
  if (unit < 0x80) return unit >= u'A' && unit <= u'Z' ? static_cast<char16_t>(unit + 32) : unit;
  // A lone surrogate half is not a character, so it is returned as it is.
  if (unit >= 0xD800 && unit <= 0xDFFF) return unit;
  const wint_t lower = towlower_l(static_cast<wint_t>(unit), unicodeLocale());
  // A mapping that leaves the basic plane (none does today) keeps the unit as it is.
  return lower <= 0xFFFF ? static_cast<char16_t>(lower) : unit;
}

std::u16string fold(std::u16string_view text) {
  std::u16string out(text);
  for (char16_t& c : out) c = foldUnit(c);
  return out;
}

bool containsFolded(std::u16string_view foldedText, std::u16string_view pattern) {
  const std::size_t n = foldedText.size();
  const std::size_t m = pattern.size();
  std::size_t from = 0;
  std::size_t i = 0;
  // Greedy scan: each pattern unit is searched for from just past the previous unit's match. For
  // text "abc" and pattern "ac", 'a' is found at 0 (from 1), then 'c' at 2 (from 3). The loop
  // ends, i is 2, and the result is true. With empty text the loop never runs, so only an empty
  // pattern matches.
  while (from < n) {
    if (i >= m) return true;
    const std::size_t pos = foldedText.find(foldUnit(pattern[i]), from);
    ++i;
    if (pos == std::u16string_view::npos) return false;
    from = pos + 1;
  }
  return i >= m;
}

bool contains(std::u16string_view text, std::u16string_view pattern) {
  if (pattern.empty()) return true;
  return containsFolded(fold(text), pattern);
}

std::u16string utf16(std::string_view utf8) {
  std::u16string out;
  out.reserve(utf8.size());
  std::size_t i = 0;
  const auto byte = [&](std::size_t k) { return static_cast<unsigned char>(utf8[k]); };
  while (i < utf8.size()) {
    const unsigned char b = byte(i);
    char32_t cp = 0xFFFD;
    std::size_t len = 1;
    if (b < 0x80) {
      cp = b;
    } else if ((b >> 5) == 0x6) {
      len = 2;
    } else if ((b >> 4) == 0xE) {
      len = 3;
    } else if ((b >> 3) == 0x1E) {
      len = 4;
    }
    if (len > 1) {
      bool ok = i + len <= utf8.size();
      // Keeps the lead's payload bits. For "é", 0xC3 0xA9: 0xC3 & 0x1F is 0x03, and (0x03 << 6) |
      // 0x29 is 0xE9.
      char32_t v = b & (0x7F >> len);
      for (std::size_t k = 1; ok && k < len; ++k) {
        ok = (byte(i + k) & 0xC0) == 0x80;
        v = (v << 6) | (byte(i + k) & 0x3F);
      }
      if (ok) {
        cp = v;
      } else {
        // A short or broken sequence gives up only its lead byte, so the following bytes are read
        // again as new starts.
        len = 1;
      }
    }
    i += len;
    // Split into a surrogate pair. U+1F600 becomes 0xF600, then 0xD83D and 0xDE00.
    if (cp >= 0x10000 && cp <= 0x10FFFF) {
      cp -= 0x10000;
      out.push_back(static_cast<char16_t>(0xD800 + (cp >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + (cp & 0x3FF)));
    } else {
      // Four-byte values above U+10FFFF become U+FFFD.
      out.push_back(static_cast<char16_t>(cp > 0x10FFFF ? 0xFFFD : cp));
    }
  }
  return out;
}

}  // namespace fuzzy
