/*
 * Formats a double for log lines. NaN and the infinities get their names, and output with no point
 * or exponent gets ".0" appended, so 3 prints as "3.0".
 */
#include "base/buildsim/records/text_form.h"

#include <charconv>
#include <cmath>

namespace text_form {

std::string real(double value) {
  if (std::isnan(value)) return "NaN";
  if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  std::string out(buffer, end);
  if (out.find_first_of(".e") == std::string::npos) out += ".0";
  return out;
}

}  // namespace text_form
