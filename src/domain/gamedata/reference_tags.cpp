#include "domain/gamedata/reference_tags.h"

#include <cstdint>

namespace detail {

namespace {

bool isAsciiLetter(char c) {
  return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// The \w class: ASCII letters, digits and "_".
bool isWordChar(char c) {
  return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_';
}

bool equalsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    char x = a[i];
    char y = b[i];
    if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 'a' + 'A');
    if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 'a' + 'A');
    if (x != y) return false;
  }
  return true;
}

// Byte length of the white-space character at `i`, 0 when there is none. ASCII white space and
// the Unicode space characters (no-break space, ideographic space …) count.
std::size_t spaceAt(std::string_view s, std::size_t i) {
  if (i >= s.size()) return 0;
  const auto b0 = static_cast<unsigned char>(s[i]);
  if (b0 == ' ' || (b0 >= '\t' && b0 <= '\r')) return 1;
  if (b0 < 0xC2) return 0;
  std::uint32_t cp = 0;
  std::size_t len = 0;
  if (b0 == 0xC2 && i + 1 < s.size()) {
    cp = static_cast<unsigned char>(s[i + 1]) == 0xA0 ? 0xA0 : 0;
    len = 2;
  } else if ((b0 & 0xF0) == 0xE0 && i + 2 < s.size()) {
    const auto b1 = static_cast<unsigned char>(s[i + 1]);
    const auto b2 = static_cast<unsigned char>(s[i + 2]);
    if ((b1 & 0xC0) != 0x80 || (b2 & 0xC0) != 0x80) return 0;
    cp = ((b0 & 0x0Fu) << 12) | ((b1 & 0x3Fu) << 6) | (b2 & 0x3Fu);
    len = 3;
  } else {
    return 0;
  }
  const bool space = cp == 0xA0 || cp == 0x1680 || (cp >= 0x2000 && cp <= 0x200A) || cp == 0x2028 ||
                     cp == 0x2029 || cp == 0x202F || cp == 0x205F || cp == 0x3000 || cp == 0xFEFF;
  return space ? len : 0;
}

std::size_t skipSpaces(std::string_view s, std::size_t i) {
  while (const std::size_t n = spaceAt(s, i)) i += n;
  return i;
}

std::size_t skipWord(std::string_view s, std::size_t i) {
  while (i < s.size() && isWordChar(s[i])) ++i;
  return i;
}

// The id form after the name and its white space: id [space option] [space] ">". Returns the end
// of the tag, or npos.
std::size_t matchIdForm(std::string_view s, std::size_t i, RefTag& tag) {
  const std::size_t idEnd = skipWord(s, i);
  if (idEnd == i) return std::string_view::npos;
  const std::size_t afterSpace = skipSpaces(s, idEnd);
  // With an option word: it needs white space before it and may not run on into more letters.
  if (afterSpace > idEnd && afterSpace + 2 <= s.size()) {
    const std::string_view word = s.substr(afterSpace, 2);
    if (equalsIgnoreCase(word, "EX") || equalsIgnoreCase(word, "FR") || equalsIgnoreCase(word, "LE") ||
        equalsIgnoreCase(word, "LK")) {
      const std::size_t close = skipSpaces(s, afterSpace + 2);
      if (close < s.size() && s[close] == '>') {
        tag.id = s.substr(i, idEnd - i);
        tag.option = word;
        return close + 1;
      }
    }
  }
  if (afterSpace < s.size() && s[afterSpace] == '>') {
    tag.id = s.substr(i, idEnd - i);
    return afterSpace + 1;
  }
  return std::string_view::npos;
}

// The attribute form: one or more name="value" each with optional white space, then ">".
std::size_t matchAttributeForm(std::string_view s, std::size_t i) {
  int count = 0;
  while (true) {
    const std::size_t nameEnd = skipWord(s, i);
    if (nameEnd == i || nameEnd + 1 >= s.size() || s[nameEnd] != '=' || s[nameEnd + 1] != '"') break;
    const std::size_t quote = s.find('"', nameEnd + 2);
    if (quote == std::string_view::npos) break;
    i = skipSpaces(s, quote + 1);
    ++count;
  }
  if (count == 0) return std::string_view::npos;
  i = skipSpaces(s, i);
  return i < s.size() && s[i] == '>' ? i + 1 : std::string_view::npos;
}

// The tag that begins with the "<" at `lt`; its end, or npos when none begins there.
std::size_t matchTagAt(std::string_view s, std::size_t lt, RefTag& tag) {
  std::size_t i = lt + 1;
  while (i < s.size() && isAsciiLetter(s[i])) ++i;
  const std::string_view name = s.substr(lt + 1, i - lt - 1);
  if (!equalsIgnoreCase(name, "EMID") && !equalsIgnoreCase(name, "EMIDJP") &&
      !equalsIgnoreCase(name, "REF") && !equalsIgnoreCase(name, "LOC")) {
    return std::string_view::npos;
  }
  const std::size_t body = skipSpaces(s, i);
  if (body == i) return std::string_view::npos;
  tag = RefTag{};
  tag.name = name;
  if (const std::size_t end = matchIdForm(s, body, tag); end != std::string_view::npos) return end;
  tag.id = {};
  tag.option = {};
  if (const std::size_t end = matchAttributeForm(s, body); end != std::string_view::npos) {
    tag.attributeForm = true;
    return end;
  }
  return std::string_view::npos;
}

}  // namespace

void findRefTags(std::string_view text, std::vector<RefTag>& out) {
  out.clear();
  std::size_t pos = text.find('<');
  while (pos != std::string_view::npos) {
    RefTag tag;
    const std::size_t end = matchTagAt(text, pos, tag);
    if (end == std::string_view::npos) {
      pos = text.find('<', pos + 1);
      continue;
    }
    tag.begin = pos;
    tag.end = end;
    out.push_back(tag);
    pos = text.find('<', end);
  }
}

}  // namespace detail
