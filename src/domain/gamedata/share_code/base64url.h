// Base64 with the URL-safe alphabet (RFC 4648 section 5), as share codes are written.
//
// Decoding is lenient where the reading is unambiguous: missing "=" padding and the standard
// alphabet's "+" and "/" are accepted. Anything else that is not base64 throws, so text from a
// link or a picture can never be read half.
#pragma once

#include <cstdint>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace base64url {

// URL-safe alphabet, "=" padding.
std::string encode(std::span<const std::uint8_t> bytes);
// Throws std::invalid_argument for a character outside both alphabets, padding anywhere but at
// the end, or a length that no padding completes.
std::vector<std::uint8_t> decode(std::string_view text);

}  // namespace base64url
