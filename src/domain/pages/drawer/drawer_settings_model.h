// The choices the drawer's settings and developer pages offer, and the small rules behind their
// rows, without a display.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>

namespace drawer_settings {

// The interface languages offered, in the order the sheet lists them.
inline constexpr std::array<std::string_view, 5> kAppLanguages = {"chs", "en", "cht", "jp", "ko"};
// The data languages (and second data languages) offered, in order.
inline constexpr std::array<std::string_view, 14> kDataLanguages = {
    "chs", "en", "cht", "jp", "fr", "it", "de", "es-es", "ru", "po", "pl", "ko", "ar", "es-la"};

// What a tap on the back-button side writes for the stored side: 0 (start) becomes 2 (end),
// anything else becomes 0.
std::int64_t nextBackPosition(std::int64_t stored);

// A theme colour as the developer page labels it: "#" and the 32-bit ARGB value in lower-case
// hexadecimal without leading zeros ("#366d481f", "#1", "#0").
std::string argbText(std::uint32_t argb);

}  // namespace drawer_settings
