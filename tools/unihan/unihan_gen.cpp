// Writes the Mandarin readings of the Han characters as C++ source: the code points in ascending
// order, for each the index of its toneless pinyin syllable, and the sorted syllable list.
//
// Input: the decompressed Unihan_Readings.txt of the Unicode character database. Each character
// takes the first of its kMandarin readings; tone marks are removed, "ü" is written "v", and the
// syllable is lower case. A reading with a letter this program does not know stops the build, so
// a newer database with new spellings is noticed instead of producing wrong syllables.
//
// Usage: unihan_gen <Unihan_Readings.txt> <output.cpp>
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// Decodes one UTF-8 sequence at `i`; advances `i`. Returns 0xFFFFFFFF for a broken sequence.
std::uint32_t nextCodePoint(const std::string& s, std::size_t& i) {
  const auto b = static_cast<unsigned char>(s[i]);
  int extra = 0;
  std::uint32_t cp = 0;
  if (b < 0x80) {
    cp = b;
  } else if ((b & 0xE0) == 0xC0) {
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
    return 0xFFFFFFFF;
  }
  ++i;
  for (int k = 0; k < extra; ++k, ++i) {
    if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return 0xFFFFFFFF;
    cp = (cp << 6) | (static_cast<unsigned char>(s[i]) & 0x3F);
  }
  return cp;
}

// The toneless letter of one code point of a reading, or 0 for a code point to drop (a combining
// tone mark), or -1 for one this program does not know.
int baseLetter(std::uint32_t cp) {
  if (cp >= 'a' && cp <= 'z') return static_cast<int>(cp);
  if (cp >= 'A' && cp <= 'Z') return static_cast<int>(cp - 'A' + 'a');
  if (cp >= 0x0300 && cp <= 0x036F) return 0;
  static const std::map<std::uint32_t, char> kLetters = {
      // a
      {0x00E0, 'a'},
      {0x00E1, 'a'},
      {0x0101, 'a'},
      {0x01CE, 'a'},
      // e, ê
      {0x00E8, 'e'},
      {0x00E9, 'e'},
      {0x0113, 'e'},
      {0x011B, 'e'},
      {0x00EA, 'e'},
      {0x1EBF, 'e'},
      {0x1EC1, 'e'},
      // i
      {0x00EC, 'i'},
      {0x00ED, 'i'},
      {0x012B, 'i'},
      {0x01D0, 'i'},
      // o
      {0x00F2, 'o'},
      {0x00F3, 'o'},
      {0x014D, 'o'},
      {0x01D2, 'o'},
      // u
      {0x00F9, 'u'},
      {0x00FA, 'u'},
      {0x016B, 'u'},
      {0x01D4, 'u'},
      // ü
      {0x00FC, 'v'},
      {0x01D6, 'v'},
      {0x01D8, 'v'},
      {0x01DA, 'v'},
      {0x01DC, 'v'},
      // syllabic m and n
      {0x1E3F, 'm'},
      {0x0144, 'n'},
      {0x0148, 'n'},
      {0x01F9, 'n'},
  };
  const auto it = kLetters.find(cp);
  return it == kLetters.end() ? -1 : it->second;
}

// "U+4E2D" → 0x4E2D; 0 when malformed.
std::uint32_t parseCodePoint(const std::string& field) {
  if (field.size() < 3 || field[0] != 'U' || field[1] != '+') return 0;
  try {
    return static_cast<std::uint32_t>(std::stoul(field.substr(2), nullptr, 16));
  } catch (const std::exception&) {
    return 0;
  }
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 3) {
    std::cerr << "usage: unihan_gen <Unihan_Readings.txt> <output.cpp>\n";
    return 2;
  }
  std::ifstream in(argv[1]);
  if (!in) {
    std::cerr << "unihan_gen: cannot read " << argv[1] << "\n";
    return 1;
  }
  std::vector<std::pair<std::uint32_t, std::string>> readings;
  std::string line;
  int lineNo = 0;
  while (std::getline(in, line)) {
    ++lineNo;
    if (line.empty() || line[0] == '#') continue;
    const auto tab1 = line.find('\t');
    if (tab1 == std::string::npos) continue;
    const auto tab2 = line.find('\t', tab1 + 1);
    if (tab2 == std::string::npos || line.compare(tab1 + 1, tab2 - tab1 - 1, "kMandarin") != 0) continue;
    const std::uint32_t cp = parseCodePoint(line.substr(0, tab1));
    std::string value = line.substr(tab2 + 1);
    if (!value.empty() && value.back() == '\r') value.pop_back();
    const std::string first = value.substr(0, value.find(' '));
    std::string syllable;
    for (std::size_t i = 0; i < first.size();) {
      const int letter = baseLetter(nextCodePoint(first, i));
      if (letter < 0) {
        std::cerr << "unihan_gen: line " << lineNo << ": unknown letter in reading \"" << first << "\"\n";
        return 1;
      }
      if (letter > 0) syllable.push_back(static_cast<char>(letter));
    }
    if (cp == 0 || syllable.empty()) {
      std::cerr << "unihan_gen: line " << lineNo << ": malformed kMandarin entry\n";
      return 1;
    }
    readings.emplace_back(cp, syllable);
  }
  if (readings.empty()) {
    std::cerr << "unihan_gen: no kMandarin readings in " << argv[1] << "\n";
    return 1;
  }
  std::sort(readings.begin(), readings.end());
  readings.erase(std::unique(readings.begin(), readings.end(),
                             [](const auto& a, const auto& b) { return a.first == b.first; }),
                 readings.end());

  std::set<std::string> syllableSet;
  for (const auto& r : readings) syllableSet.insert(r.second);
  const std::vector<std::string> syllables(syllableSet.begin(), syllableSet.end());
  std::map<std::string, std::size_t> indexOf;
  for (std::size_t i = 0; i < syllables.size(); ++i) indexOf[syllables[i]] = i;

  std::ostringstream out;
  out << "// Generated by tools/unihan/unihan_gen from the Unicode Han database; do not edit.\n"
      << "#include \"domain/gamedata/unihan_mandarin.h\"\n\n"
      << "namespace detail {\n\nnamespace {\n\n"
      << "const std::uint32_t kCodePoints[] = {";
  for (std::size_t i = 0; i < readings.size(); ++i) {
    out << (i % 12 == 0 ? "\n    " : " ") << "0x" << std::hex << readings[i].first << std::dec << ",";
  }
  out << "\n};\n\nconst std::uint16_t kSyllableIndexes[] = {";
  for (std::size_t i = 0; i < readings.size(); ++i) {
    out << (i % 20 == 0 ? "\n    " : " ") << indexOf[readings[i].second] << ",";
  }
  out << "\n};\n\nconst std::string_view kSyllables[] = {";
  for (std::size_t i = 0; i < syllables.size(); ++i) {
    out << (i % 10 == 0 ? "\n    " : " ") << "\"" << syllables[i] << "\",";
  }
  out << "\n};\n\n}  // namespace\n\n"
      << "std::span<const std::uint32_t> hanCodePoints() { return kCodePoints; }\n"
      << "std::span<const std::uint16_t> hanSyllableIndexes() { return kSyllableIndexes; }\n"
      << "std::span<const std::string_view> pinyinSyllables() { return kSyllables; }\n\n"
      << "}  // namespace detail\n";

  const std::string text = out.str();
  std::ofstream file(argv[2], std::ios::binary | std::ios::trunc);
  file << text;
  if (!file) {
    std::cerr << "unihan_gen: cannot write " << argv[2] << "\n";
    return 1;
  }
  return 0;
}
