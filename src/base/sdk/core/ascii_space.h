// White space as the plain text formats and number fields know it: the six ASCII blanks, whatever
// the locale says.
#pragma once

#include <string_view>

// Space, tab, line feed, carriage return, form feed or vertical tab.
bool isAsciiSpace(char c);
// `text` without the ASCII white space at either end.
std::string_view trimAsciiSpace(std::string_view text);
