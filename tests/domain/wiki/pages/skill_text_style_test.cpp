// The skill text style: the declarations of each tag, then of the whole class attribute.
#include <gtest/gtest.h>

#include "domain/wiki/pages/equipment/skill_text_style.h"

namespace {

// Declarations come in a fixed order: first those of the tag, with bold added for a first cell of
// a row, then those of the exact class attribute.
TEST(SkillTextStyle, TagThenWholeClassAttribute) {
  struct Case {
    const char* tag;
    bool firstChildOfTr;
    const char* classAttr;
    const char* css;
  };
  const Case cases[] = {
      {"p", false, "", "text-align:center;margin:0;line-height:1;padding:0"},
      {"div", false, "", "font-size:14px;padding-left:4px"},
      {"div", false, "indent", "font-size:14px;padding-left:14px"},
      {"span", false, "indent", "padding-left:14px"},
      // The whole attribute is compared: two class names are neither.
      {"span", false, "indent other", ""},
      {"td", false, "", "font-size:10px;text-align:center;vertical-align:middle"},
      {"td", true, "", "font-size:10px;text-align:center;vertical-align:middle;font-weight:bold"},
      {"td", true, "table-cell",
       "font-size:10px;text-align:center;vertical-align:middle;font-weight:bold;padding:11px 6px 9px;"
       "border-color:rgb(97, 102, 111)"},
      {"th", false, "table-header", "background-color:rgba(255, 255, 255, 0.05);font-weight:700"},
      {"table", false, "a-table",
       "background-color:rgba(5, 12, 23, 0.698);border-collapse:collapse;color:rgb(236, 237, 243);"
       "font-family:Inter, sans-serif;font-size:1.6rem;line-height:2.4rem;"
       "box-shadow:rgba(0, 0, 0, 0.05) 0 1px 1px;border-bottom:1px solid rgb(97, 102, 111)"},
      {"a", false, "", "color:#ABCDEF"},
      {"b", false, "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.tag) + " class=\"" + c.classAttr + "\"");
    // Every case passes colour 0xABCDEF; only the "a" tag uses it.
    EXPECT_EQ(cssText(skillTextStyle(c.tag, c.firstChildOfTr, c.classAttr, 0xABCDEF)), c.css);
  }
  // A tag and class with no declarations give an empty style, not an empty rule.
  EXPECT_TRUE(skillTextStyle("b", false, "", 0).empty());
  // The colour is written as six upper-case hex digits with leading zeros kept.
  EXPECT_EQ(cssText(skillTextStyle("a", false, "", 0x0A0B0C)), "color:#0A0B0C");
}

}  // namespace
