/*
 * Builds the inline CSS of one element of the skill page's HTML texts. Tag rules are set first,
 * then class rules, through a helper that overwrites a property already in the list where it
 * stands. cssText then joins the list into one style string.
 */
#include "domain/wiki/pages/equipment/skill_text_style.h"

#include <algorithm>
#include <cstdio>

namespace {

// Linear search by name: a repeated property keeps its first position and takes the latest value.
// For example, a div of class "indent" keeps padding-left second, but as 14px.
void set(CssDeclarations& declarations, std::string_view name, std::string_view value) {
  const auto it = std::find_if(declarations.begin(), declarations.end(),
                               [name](const auto& declaration) { return declaration.first == name; });
  if (it != declarations.end()) {
    it->second = value;
  } else {
    declarations.emplace_back(name, value);
  }
}

// Keeps the low 24 bits as six upper-case hex digits, so 0x1A2B3C gives "#1A2B3C". The buffer
// holds those seven characters and the terminator.
std::string hexColour(std::uint32_t rgb) {
  char text[8];
  std::snprintf(text, sizeof text, "#%06X", static_cast<unsigned>(rgb & 0xFFFFFFu));
  return text;
}

}  // namespace

CssDeclarations skillTextStyle(std::string_view tag, bool firstChildOfTr, std::string_view classAttr,
                               std::uint32_t activePrimary) {
  CssDeclarations style;
  if (tag == "p") {
    set(style, "text-align", "center");
    set(style, "margin", "0");
    set(style, "line-height", "1");
    set(style, "padding", "0");
  } else if (tag == "div") {
    set(style, "font-size", "14px");
    set(style, "padding-left", "4px");
  } else if (tag == "td") {
    set(style, "font-size", "10px");
    set(style, "text-align", "center");
    set(style, "vertical-align", "middle");
    if (firstChildOfTr) set(style, "font-weight", "bold");
  } else if (tag == "a") {
    set(style, "color", hexColour(activePrimary));
  }

  // The whole attribute is compared, so a class list with more than one name adds nothing.
  if (classAttr == "indent") {
    set(style, "padding-left", "14px");
  } else if (classAttr == "a-table") {
    set(style, "background-color", "rgba(5, 12, 23, 0.698)");
    set(style, "border-collapse", "collapse");
    set(style, "color", "rgb(236, 237, 243)");
    set(style, "font-family", "Inter, sans-serif");
    set(style, "font-size", "1.6rem");
    set(style, "line-height", "2.4rem");
    set(style, "box-shadow", "rgba(0, 0, 0, 0.05) 0 1px 1px");
    set(style, "border-bottom", "1px solid rgb(97, 102, 111)");
  } else if (classAttr == "table-cell") {
    set(style, "padding", "11px 6px 9px");
    set(style, "text-align", "center");
    set(style, "vertical-align", "middle");
    set(style, "border-color", "rgb(97, 102, 111)");
  } else if (classAttr == "table-header") {
    set(style, "background-color", "rgba(255, 255, 255, 0.05)");
    set(style, "font-weight", "700");
  }
  return style;
}

std::string cssText(const CssDeclarations& declarations) {
  std::string text;
  for (const auto& [name, value] : declarations) {
    // The separator goes only between pairs, so there is no trailing semicolon and an empty list
    // gives an empty string.
    if (!text.empty()) text += ';';
    text += name;
    text += ':';
    text += value;
  }
  return text;
}
