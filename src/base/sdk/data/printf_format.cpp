/*
 * Expands printf-style conversions in a text against a list of typed arguments, without calling C
 * printf. format scans the text, copies the literal runs and turns each "%" into a Conversion
 * (flags, width, precision, type). It hands that Conversion and the next argument to convert.
 * convert builds a Body by type: integerBody, realBody, or inline code for %c and %s. The Body
 * keeps the sign or base prefix apart from the digits, so the final width step can put zeros
 * between them or spaces around them. Widths are counted in UTF-8 code points, not bytes.
 */
#include "base/sdk/data/printf_format.h"

#include <cmath>

#include <fmt/format.h>

#include "base/sdk/core/errors.h"

namespace {

// Larger widths or precisions are not text layout but a mistake (or an attempt to allocate).
constexpr int kMaxField = 4096;

// One parsed conversion; format fills it and convert reads it. Flags only set fields to true, so
// repeating a flag changes nothing.
struct Conversion {
  bool left = false;
  bool plus = false;
  bool space = false;
  bool alternate = false;
  bool zero = false;
  int width = 0;
  // Stays -1 unless a "." is seen; "%.d" gives 0, because readField returns 0 when no digits
  // follow.
  int precision = -1;  // none
  char type = 0;
};

// A formatted value split where zero padding goes: between the sign/base prefix and the digits.
struct Body {
  std::string prefix;
  std::string digits;
  // Cleared for precision-limited integers, %c, %s and non-finite reals; those are padded with
  // spaces even under the "0" flag.
  bool zeroPaddable = true;
};

// Counts every byte except UTF-8 continuation bytes (10xxxxxx), so "é" (two bytes) counts as one;
// convert compares this count with the width.
std::size_t codePoints(std::string_view text) {
  std::size_t n = 0;
  for (const char c : text) {
    if ((static_cast<unsigned char>(c) & 0xC0) != 0x80) ++n;
  }
  return n;
}

// The first `count` code points of `text`.
std::string_view firstCodePoints(std::string_view text, std::size_t count) {
  std::size_t seen = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // Stops at the lead byte of code point number count+1, so a cut never splits a multi-byte
      // character; with count 0 the result is empty at i = 0.
      if (seen == count) return text.substr(0, i);
      ++seen;
    }
  }
  // Fewer than `count` code points: the whole text is kept.
  return text;
}

std::string utf8(std::int64_t codePoint) {
  // Surrogate halves and values past U+10FFFF have no UTF-8 form and are rejected.
  if (codePoint < 0 || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
    throw FormatError("%c: not a character: " + std::to_string(codePoint));
  }
  const auto c = static_cast<std::uint32_t>(codePoint);
  std::string out;
  // The standard 1–4 byte UTF-8 forms; for example 0xE9 becomes 0xC3 0xA9 through the two-byte
  // branch.
  if (c < 0x80) {
    out.push_back(static_cast<char>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (c >> 6)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (c >> 12)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (c >> 18)));
    out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
  }
  return out;
}

std::int64_t integerArg(const FormatArg& arg, char type) {
  // Only a stored integer passes, so a double for %d, %x or %c is an error rather than being
  // truncated.
  if (const auto* i = std::get_if<std::int64_t>(&arg)) return *i;
  throw FormatError(std::string("%") + type + " needs an integer argument");
}

double realArg(const FormatArg& arg, char type) {
  if (const auto* d = std::get_if<double>(&arg)) return *d;
  // Integers are widened to double, so "%f" with 3 prints "3.000000".
  if (const auto* i = std::get_if<std::int64_t>(&arg)) return static_cast<double>(*i);
  throw FormatError(std::string("%") + type + " needs a number argument");
}

Body integerBody(const Conversion& c, const FormatArg& arg) {
  const std::int64_t value = integerArg(arg, c.type);
  Body body;
  std::uint64_t magnitude;
  if (c.type == 'd' || c.type == 'i') {
    // Negating in unsigned arithmetic also handles INT64_MIN, which has no positive int64
    // counterpart; its magnitude becomes 9223372036854775808.
    magnitude = value < 0 ? 0 - static_cast<std::uint64_t>(value) : static_cast<std::uint64_t>(value);
    if (value < 0) {
      body.prefix = "-";
    } else if (c.plus) {
      body.prefix = "+";
    } else if (c.space) {
      body.prefix = " ";
    }
  } else {
    // For example, "%u" with -1 prints 18446744073709551615, and "%x" with -1 prints
    // ffffffffffffffff.
    magnitude = static_cast<std::uint64_t>(value);  // two's complement, as C shows it
  }
  switch (c.type) {
    case 'x':
      body.digits = fmt::format("{:x}", magnitude);
      // C gives no "0x" for zero, so "%#x" with 0 prints "0".
      if (c.alternate && magnitude != 0) body.prefix = "0x";
      break;
    case 'X':
      body.digits = fmt::format("{:X}", magnitude);
      if (c.alternate && magnitude != 0) body.prefix = "0X";
      break;
    case 'o':
      body.digits = fmt::format("{:o}", magnitude);
      break;
    default:
      body.digits = fmt::format("{}", magnitude);
  }
  // For example, "%.3d" with 7 gives "007". Because zeroPaddable is cleared, "%05.3d" with 7 gives
  // "  007".
  if (c.precision >= 0) {
    // The precision is the least number of digits; zero with precision 0 prints no digits.
    if (c.precision == 0 && magnitude == 0) body.digits.clear();
    if (body.digits.size() < static_cast<std::size_t>(c.precision)) {
      body.digits.insert(0, static_cast<std::size_t>(c.precision) - body.digits.size(), '0');
    }
    body.zeroPaddable = false;
  }
  // Runs after the precision step so the leading zero is added only when needed: "%#o" with 8
  // gives "010", "%#.3o" with 8 stays "010", and "%#.0o" with 0 gives "0".
  if (c.type == 'o' && c.alternate && (body.digits.empty() || body.digits.front() != '0')) {
    body.digits.insert(0, "0");
  }
  return body;
}

Body realBody(const Conversion& c, const FormatArg& arg) {
  const double value = realArg(arg, c.type);
  // Builds a runtime fmt spec from the flags; for example "%+.2f" becomes "{:+.2f}", and 3.14159
  // gives "+3.14". Without a precision, 6 is used, as in C.
  std::string pattern = "{:";
  if (c.plus) {
    pattern += '+';
  } else if (c.space) {
    pattern += ' ';
  }
  if (c.alternate) pattern += '#';
  pattern += '.';
  pattern += std::to_string(c.precision >= 0 ? c.precision : 6);
  pattern += c.type;
  pattern += '}';
  std::string text = fmt::format(fmt::runtime(pattern), value);
  Body body;
  // The sign, or the space from the " " flag, is moved into the prefix, so zero padding lands
  // after it: "%08.2f" with -1.5 gives "-0001.50".
  if (!text.empty() && (text.front() == '-' || text.front() == '+' || text.front() == ' ')) {
    body.prefix = text.substr(0, 1);
    text.erase(0, 1);
  }
  body.digits = std::move(text);
  // inf and nan are never zero-padded.
  body.zeroPaddable = std::isfinite(value);
  return body;
}

// %s accepts every argument kind: integers in decimal, doubles in fmt's shortest round-trip form.
std::string argAsText(const FormatArg& arg) {
  if (const auto* s = std::get_if<std::string>(&arg)) return *s;
  if (const auto* i = std::get_if<std::int64_t>(&arg)) return std::to_string(*i);
  return fmt::format("{}", std::get<double>(arg));
}

std::string convert(const Conversion& c, const FormatArg& arg) {
  Body body;
  // format lets only the types in its kTypes list reach here, so this switch covers every case.
  switch (c.type) {
    case 'd':
    case 'i':
    case 'u':
    case 'x':
    case 'X':
    case 'o':
      body = integerBody(c, arg);
      break;
    case 'f':
    case 'e':
    case 'g':
      body = realBody(c, arg);
      break;
    case 'c':
      body.digits = utf8(integerArg(arg, 'c'));
      body.zeroPaddable = false;
      break;
    case 's': {
      std::string text = argAsText(arg);
      // The precision cuts by code points: "%.2s" with "héllo" gives "hé".
      if (c.precision >= 0) text = std::string(firstCodePoints(text, static_cast<std::size_t>(c.precision)));
      body.digits = std::move(text);
      body.zeroPaddable = false;
      break;
    }
  }
  // Worked example: "%05d" with -42 has prefix "-" and digits "42", so the length is 3 and the
  // fill is 2. With zero padding the result is "-0042"; with "%-5d" it is "-42  ", otherwise "
  // -42".
  const std::size_t length = codePoints(body.prefix) + codePoints(body.digits);
  const std::size_t width = static_cast<std::size_t>(c.width);
  if (length >= width) return body.prefix + body.digits;
  const std::size_t fill = width - length;
  if (c.left) return body.prefix + body.digits + std::string(fill, ' ');
  // "-" beats "0" because the left-justify check comes first.
  if (c.zero && body.zeroPaddable) return body.prefix + std::string(fill, '0') + body.digits;
  return std::string(fill, ' ') + body.prefix + body.digits;
}

// Reads a decimal field at `pos`; FormatError when it is too large to be meant.
int readField(std::string_view text, std::size_t& pos) {
  int value = 0;
  // Throws as soon as the running value passes kMaxField, so the int never overflows; "4097" fails
  // at its last digit.
  while (pos < text.size() && text[pos] >= '0' && text[pos] <= '9') {
    value = value * 10 + (text[pos] - '0');
    if (value > kMaxField) throw FormatError("printf field too large");
    ++pos;
  }
  return value;
}

}  // namespace

std::string PrintfFormat::format(std::string_view text, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(text.size() + 16);
  // Index of the next argument. It also advances for conversions that have no argument left.
  std::size_t next = 0;
  std::size_t pos = 0;
  while (pos < text.size()) {
    const std::size_t percent = text.find('%', pos);
    if (percent == std::string_view::npos) {
      out.append(text.substr(pos));
      break;
    }
    out.append(text.substr(pos, percent - pos));
    pos = percent + 1;
    // "%%" is handled before flags are parsed, so "%-%" instead reaches the type check and fails
    // as an unknown conversion.
    if (pos < text.size() && text[pos] == '%') {
      out.push_back('%');
      ++pos;
      continue;
    }
    Conversion c;
    for (; pos < text.size(); ++pos) {
      const char f = text[pos];
      if (f == '-') {
        c.left = true;
      } else if (f == '+') {
        c.plus = true;
      } else if (f == ' ') {
        c.space = true;
      } else if (f == '#') {
        c.alternate = true;
      } else if (f == '0') {
        c.zero = true;
      } else {
        break;
      }
    }
    c.width = readField(text, pos);
    if (pos < text.size() && text[pos] == '.') {
      ++pos;
      c.precision = readField(text, pos);
    }
    // A lone "%" or "%5" at the end of the text is an error, not literal text.
    if (pos >= text.size()) throw FormatError("printf conversion cut off at the end of the text");
    c.type = text[pos++];
    static constexpr std::string_view kTypes = "diuxXocsfeg";
    if (kTypes.find(c.type) == std::string_view::npos) {
      throw FormatError(std::string("unknown printf conversion '") + c.type + "'");
    }
    // The conversion is still fully parsed and checked, so a malformed one fails even when no
    // argument is left.
    if (next >= args.size()) {
      ++next;
      continue;  // a conversion without an argument prints nothing
    }
    out += convert(c, args[next++]);
  }
  return out;
}

std::string PrintfFormat::formatOrKeep(std::string_view text, std::span<const FormatArg> args) {
  try {
    // Any std::exception thrown while formatting, an allocation failure included, gives back the
    // untouched text instead of a partly built result.
    return format(text, args);
  } catch (const std::exception&) {
    return std::string(text);
  }
}
