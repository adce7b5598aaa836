// The forgiving match of keyword fields: every character of the pattern must appear in the text,
// in order, each after the previous one, ignoring case. Lists, the global search and the
// collection pages all narrow their rows with it, so it lives here, below every one of them.
//
// Positions and lengths are UTF-16 code units, as in the interface's strings: a character is
// lower-cased on its own (Unicode simple case mapping, surrogates unchanged), and a space in the
// pattern must meet a space in the text.
#pragma once

#include <string>
#include <string_view>

namespace fuzzy {

// True when `pattern` is an in-order subsequence of `text`, ignoring case. An empty pattern
// matches any text (the empty text too); a non-empty pattern never matches the empty text.
bool contains(std::u16string_view text, std::u16string_view pattern);
// The same test over a text already lowered with `fold`, so a text kept for many searches is
// lowered once.
bool containsFolded(std::u16string_view foldedText, std::u16string_view pattern);
// Lower case, one code unit at a time.
std::u16string fold(std::u16string_view text);
char16_t foldUnit(char16_t unit);
// UTF-8 to UTF-16; a malformed byte becomes U+FFFD.
std::u16string utf16(std::string_view utf8);

}  // namespace fuzzy
