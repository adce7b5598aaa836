// The printf-style formatter over texts from the data.

#include <gtest/gtest.h>

#include "base/sdk/core/errors.h"
#include "base/sdk/data/printf_format.h"

namespace {

struct PrintfCase {
  const char* text;
  FormatArgs args;
  const char* expected;  // nullptr: formatting fails
};

}  // namespace

TEST(PrintfFormat, Conversions) {
  const std::string s = "石头";
  const PrintfCase cases[] = {
      {"%d", {42}, "42"},
      {"%i|%d", {-7, 0}, "-7|0"},
      {"%02d:%02d", {5, 30}, "05:30"},
      {"%5d|%-5d|%+d|% d", {42, 42, 42, 42}, "   42|42   |+42| 42"},
      {"%05d|%.3d|%8.3d", {-42, 7, -7}, "-0042|007|    -007"},
      {"%u %x %X %o %#x %#o", {42, 255, 255, 8, 255, 8}, "42 ff FF 10 0xff 010"},
      {"%s and %s", {s, 3}, "石头 and 3"},
      {"[%4s][%-4s][%.1s]", {s, s, s}, "[  石头][石头  ][石]"},
      {"%c%c", {65, 0x77F3}, "A石"},
      {"%.1f", {2.25}, "2.2"},
      {"%.1f|%f|%.0f", {0.05, 1, 2.5}, "0.1|1.000000|2"},
      {"%08.3f|%-8.2f|%+.1f", {-3.14159, 2.5, 1.0}, "-003.142|2.50    |+1.0"},
      {"%e|%g|%g", {12345.678, 0.0001, 1e20}, "1.234568e+04|0.0001|1e+20"},
      {"100%% sure", {}, "100% sure"},
      {"%%d", {1}, "%d"},
      {"%d and %d", {1}, "1 and "},  // a missing argument prints nothing
      {"%d", {1, 2, 3}, "1"},        // extra arguments are ignored
      {"no conversions", {std::string("x")}, "no conversions"},
      {"%d", {std::string("x")}, nullptr},  // wrong kinds
      {"%d", {1.5}, nullptr},
      {"%f", {std::string("x")}, nullptr},
      {"%c", {-1}, nullptr},
      {"%q", {1}, nullptr},  // malformed conversions
      {"50%", {1}, nullptr},
      {"%5", {1}, nullptr},
      {"%ld", {1}, nullptr},
      {"%99999999d", {1}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    if (c.expected) {
      EXPECT_EQ(PrintfFormat::format(c.text, c.args), c.expected);
    } else {
      EXPECT_THROW(PrintfFormat::format(c.text, c.args), FormatError);
      EXPECT_EQ(PrintfFormat::formatOrKeep(c.text, c.args), c.text);
    }
  }
}
