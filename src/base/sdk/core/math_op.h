// Integer and bit operations, number parsing and rounding shared by every page. All integers are
// 64-bit signed.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class MathOp {
 public:
  // True when bit `n` of `value` is set, for n in 0–63; false above 63. A negative n throws
  // std::out_of_range (callers never pass one).
  static bool checkBit(std::int64_t value, int n);
  static std::int64_t bitOr(std::int64_t a, std::int64_t b) { return a | b; }
  // 1 shifted left by n for n in 0–63 (63 gives the sign bit); 0 above 63. A negative n throws
  // std::out_of_range.
  static std::int64_t bitLS(int n);

  // Negative, 0 or positive as a orders before, with or after b.
  static int compareTo(std::int64_t a, std::int64_t b) { return a < b ? -1 : (b < a ? 1 : 0); }
  static int compareTo(double a, double b) { return a < b ? -1 : (b < a ? 1 : 0); }
  static int compareTo(std::string_view a, std::string_view b);

  // The integer written in the text: an optional sign, then decimal digits or "0x" and hex
  // digits; surrounding white space is ignored. Anything else, or a value outside the signed
  // 64-bit range, gives 0. Never fails.
  static std::int64_t parseInt(std::string_view text);
  static std::int64_t parseInt(const std::string& text) { return parseInt(std::string_view(text)); }
  static std::int64_t parseInt(const std::optional<std::string>& text) {
    return text ? parseInt(std::string_view(*text)) : 0;
  }
  static std::int64_t parseInt(const char* text) { return text ? parseInt(std::string_view(text)) : 0; }

  // Real to integer: towards zero, to nearest with halves away from zero, up, down. A value that
  // is not finite or lies outside the 64-bit range throws std::range_error.
  static std::int64_t truncate(double value);
  static std::int64_t round(double value);
  static std::int64_t ceil(double value);
  static std::int64_t floor(double value);
};
