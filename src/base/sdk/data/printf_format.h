// The printf-style formatter for texts from data and localisation tables.
//
// Data text is never handed to a C varargs printf: each conversion is parsed here and its value
// formatted with fmt. A conversion is "%", flags from "-+ #0", an optional decimal width, an
// optional "." and precision, and one of d i u x X o c s f e g; "%%" is a percent sign.
// Arguments are taken in order: a conversion without an argument left prints nothing, and
// arguments left over are ignored. An argument of the wrong kind for its conversion (a text or a
// real number for "%d", a text for "%f") or a malformed conversion fails the whole text.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

using FormatArg = std::variant<std::int64_t, double, std::string>;
using FormatArgs = std::vector<FormatArg>;

class PrintfFormat {
 public:
  // The formatted text; throws FormatError when a conversion is malformed or meets an argument of
  // the wrong kind.
  static std::string format(std::string_view text, std::span<const FormatArg> args);
  // The formatted text, or `text` unchanged when formatting fails.
  static std::string formatOrKeep(std::string_view text, std::span<const FormatArg> args);
};
