// Removes the values of named members from JSON text that may be damaged (cut short, stray bytes,
// unbalanced brackets), for copies of damaged files that must not keep secrets.
//
// Every string token followed by ":" is a member name, at any depth and wherever the text broke
// off; when it names one of `names`, its value (up to the next "," or closing bracket at its own
// level, or to the end of a text cut inside it) becomes `replacement`. Everything else is kept
// byte for byte. Plain C++, no allocation beyond the result.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace json_redact {

std::string redactMembers(std::string_view text, const std::vector<std::string>& names,
                          std::string_view replacement = "\"(removed)\"");

}  // namespace json_redact
