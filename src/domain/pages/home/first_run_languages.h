// The languages the first-run chooser offers, in the order it lists them.
#pragma once

#include <array>
#include <string_view>

namespace first_run_languages {

inline constexpr std::array<std::string_view, 13> kCodes = {"chs", "cht", "en", "jp", "ko", "it", "es",
                                                            "fr",  "ru",  "de", "pl", "po", "ar"};

// The position of `code` in kCodes, or −1 when it is not offered (then nothing is marked).
int indexOf(std::string_view code);

}  // namespace first_run_languages
