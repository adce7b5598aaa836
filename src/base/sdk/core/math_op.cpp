/*
 * Implements MathOp over 64-bit integers: bit tests and shifts with range guards, a lenient
 * integer parser that returns 0 on any failure, and real-to-integer rounding that throws instead
 * of overflowing.
 */
#include "base/sdk/core/math_op.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <stdexcept>

#include "base/sdk/core/ascii_space.h"

bool MathOp::checkBit(std::int64_t value, int n) {
  if (n < 0) throw std::out_of_range("MathOp::checkBit with a negative bit number");
  if (n > 63) return false;
  // Shifting by 64 or more is undefined, hence the guard above; the unsigned cast reads a negative
  // value's bits without sign extension.
  return (static_cast<std::uint64_t>(value) >> n) & 1U;
}

std::int64_t MathOp::bitLS(int n) {
  if (n < 0) throw std::out_of_range("MathOp::bitLS with a negative bit number");
  if (n > 63) return 0;
  // The shift is done on an unsigned value, so n = 63 yields the sign bit without signed overflow.
  return static_cast<std::int64_t>(std::uint64_t{1} << n);
}

int MathOp::compareTo(std::string_view a, std::string_view b) {
  const int c = a.compare(b);
  return c < 0 ? -1 : (c > 0 ? 1 : 0);
}

std::int64_t MathOp::parseInt(std::string_view text) {
  text = trimAsciiSpace(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int base = 10;
  // A bare "0x" (size 2) stays decimal and fails on the 'x', giving 0.
  if (text.size() > 2 && text[0] == '0' && (text[1] == 'x' || text[1] == 'X')) {
    base = 16;
    text.remove_prefix(2);
  }
  if (text.empty()) return 0;
  // The magnitude is read unsigned so that the most negative value parses too.
  std::uint64_t magnitude = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), magnitude, base);
  if (error != std::errc() || end != text.data() + text.size()) return 0;
  constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max());
  if (negative) {
    if (magnitude > kMax + 1) return 0;
    // Example: "-0x8000000000000000" gives a magnitude of 2^63, and 0 - 2^63 wraps to the same
    // bits, which is INT64_MIN.
    return static_cast<std::int64_t>(0 - magnitude);
  }
  if (magnitude > kMax) return 0;
  return static_cast<std::int64_t>(magnitude);
}

namespace {

std::int64_t toInt(double value) {
  // 2^63 is exactly representable; every double below it in magnitude converts without overflow.
  constexpr double kLimit = 9223372036854775808.0;
  // The lower test admits exactly -2^63, while 2^63 itself is refused.
  if (!std::isfinite(value) || value >= kLimit || value < -kLimit) {
    throw std::range_error("MathOp: real value outside the 64-bit range");
  }
  return static_cast<std::int64_t>(value);
}

}  // namespace

std::int64_t MathOp::truncate(double value) {
  return toInt(std::trunc(value));
}
std::int64_t MathOp::round(double value) {
  return toInt(std::round(value));
}
std::int64_t MathOp::ceil(double value) {
  return toInt(std::ceil(value));
}
std::int64_t MathOp::floor(double value) {
  return toInt(std::floor(value));
}
