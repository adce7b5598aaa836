// Lenient UTF-8: malformed sequences become U+FFFD instead of failing the decode.
#pragma once

#include <string>
#include <string_view>

// True when `bytes` is well-formed UTF-8 (no overlong forms, surrogates or values past U+10FFFF).
bool utf8IsValid(std::string_view bytes);

// `bytes` with every maximal malformed subsequence replaced by one U+FFFD (the WHATWG decoder's
// rule), well-formed parts unchanged.
std::string utf8Lenient(std::string_view bytes);
