/*
 * Transcribes UTF-8 text one character at a time. decodeAt reads a code point and syllableIndexOf
 * finds it by binary search in the generated Han table. The caller then writes that syllable's
 * text, or copies the character's original bytes. toPinyin and toZhuyin share the transcribe loop
 * and differ only in the lambda that turns a syllable index into text, while toPinyinInitials runs
 * its own loop so it can put blanks between Han and non-Han runs. The zhuyin for each syllable is
 * built once, on first use, by looking each generated pinyin syllable up in the sorted zhuyin
 * table.
 */
#include "domain/gamedata/transcription.h"

#include <algorithm>
#include <cstdint>
#include <vector>

#include "domain/gamedata/unihan_mandarin.h"
#include "domain/gamedata/zhuyin_table.h"

namespace {

// Lies above the Unicode range, so it can never equal a table entry; syllableIndexOf also rejects
// it explicitly.
constexpr std::uint32_t kNoCodePoint = 0xFFFFFFFF;

// Decodes the UTF-8 sequence at `i` and advances `i` past it; a broken sequence gives
// kNoCodePoint and advances by one byte, so the byte is copied as it is.
std::uint32_t decodeAt(std::string_view s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  int extra = 0;
  std::uint32_t cp = 0;
  if (b < 0x80) {
    ++i;
    return b;
  }
  if ((b & 0xE0) == 0xC0) {
    cp = b & 0x1F;
    extra = 1;
  } else if ((b & 0xF0) == 0xE0) {
    cp = b & 0x0F;
    extra = 2;
  } else if ((b & 0xF8) == 0xF0) {
    cp = b & 0x07;
    extra = 3;
  } else {
    ++i;
    return kNoCodePoint;
  }
  for (int k = 1; k <= extra; ++k) {
    // A continuation byte must have the form 10xxxxxx and lie inside the text. A lead byte 0xE4
    // that is the last byte of the text fails here, so only that one byte is consumed.
    if (i + k >= s.size() || (static_cast<unsigned char>(s[i + k]) & 0xC0) != 0x80) {
      ++i;
      return kNoCodePoint;
    }
    // Each continuation byte adds six payload bits: for 火 (E7 81 AB), cp goes 0x7, then 0x1C1,
    // then 0x706B.
    cp = (cp << 6) | (static_cast<unsigned char>(s[i + k]) & 0x3F);
  }
  i += static_cast<std::size_t>(extra) + 1;
  return cp;
}

// Index of the character's syllable, or -1 when the character has no reading.
int syllableIndexOf(std::uint32_t cp) {
  const auto points = detail::hanCodePoints();
  // Latin text stays below the first Han character: no search for it.
  if (points.empty() || cp < points.front() || cp == kNoCodePoint) return -1;
  // The binary search relies on hanCodePoints being ascending, and the parallel index array is
  // read at the same position.
  const auto it = std::lower_bound(points.begin(), points.end(), cp);
  if (it == points.end() || *it != cp) return -1;
  return detail::hanSyllableIndexes()[static_cast<std::size_t>(it - points.begin())];
}

// The zhuyin of each generated syllable, by syllable index.
const std::vector<std::string_view>& zhuyinBySyllable() {
  // Built in the order of pinyinSyllables, so a vector position equals a syllable index. A
  // syllable missing from the zhuyin table gets an empty view, which makes transcribe copy the
  // character instead.
  static const std::vector<std::string_view> table = [] {
    std::vector<std::string_view> out;
    for (const std::string_view syllable : detail::pinyinSyllables())
      out.push_back(zhuyinOfSyllable(syllable));
    return out;
  }();
  return table;
}

template <class Transcribe>
std::string transcribe(std::string_view text, Transcribe&& syllableText) {
  std::string out;
  out.reserve(text.size() * 2);
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const int index = syllableIndexOf(decodeAt(text, i));
    const std::string_view written = index < 0 ? std::string_view() : syllableText(index);
    // An empty result (no reading, or a syllable without zhuyin) falls back to the source bytes
    // between start and i, which also keeps undecodable bytes as they were.
    if (written.empty()) {
      out.append(text.substr(start, i - start));
    } else {
      out.append(written);
    }
  }
  return out;
}

}  // namespace

std::string toPinyin(std::string_view text) {
  return transcribe(text,
                    [](int index) { return detail::pinyinSyllables()[static_cast<std::size_t>(index)]; });
}

std::string toPinyinInitials(std::string_view text) {
  const auto syllables = detail::pinyinSyllables();
  std::string out;
  out.reserve(text.size());
  bool first = true;
  bool lastHan = false;
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t start = i;
    const int index = syllableIndexOf(decodeAt(text, i));
    const std::string_view syllable =
        index < 0 ? std::string_view() : syllables[static_cast<std::size_t>(index)];
    const bool han = !syllable.empty();
    // A blank is written only where Han and other characters meet, never before the first
    // character: for "火龙G级" the runs are Han, Han, other, Han, which gives "hl G j".
    if (!first && han != lastHan) out += ' ';
    if (han) {
      // Only the first byte of the syllable, its initial letter.
      out += syllable.front();
    } else {
      out.append(text.substr(start, i - start));
    }
    first = false;
    lastHan = han;
  }
  return out;
}

std::string toZhuyin(std::string_view text) {
  const auto& zhuyin = zhuyinBySyllable();
  return transcribe(text, [&zhuyin](int index) { return zhuyin[static_cast<std::size_t>(index)]; });
}

std::string_view zhuyinOfSyllable(std::string_view syllable) {
  const auto table = detail::zhuyinTable();
  const auto it =
      std::lower_bound(table.begin(), table.end(), syllable,
                       [](const detail::ZhuyinEntry& e, std::string_view s) { return e.pinyin < s; });
  // lower_bound may stop at the next larger syllable, so the hit must still match exactly.
  if (it == table.end() || it->pinyin != syllable) return {};
  return it->zhuyin;
}
