// The developer-kept key lists, compiled into the generator (from fixed_keys.txt and ui_keys.tsv)
// so that it runs from any folder.
#pragma once

#include <string_view>

std::string_view embeddedFixedKeys();
std::string_view embeddedUiKeys();
