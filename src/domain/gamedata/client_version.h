// The client version text ("1.4.2") as integers.
#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

// Splits at "." and reads each part as a decimal integer (optional sign); a part that is not an
// integer counts as 0. Shorter versions are padded with zeros to three parts.
std::vector<std::int64_t> parseClientVersion(std::string_view version);
