// The style the skill page gives the elements of its HTML texts (level lines, descriptions, the
// tables of a skill's extra information), as CSS declarations per element.
//
// The declarations start from the element's tag ("p", "div", "td", "a"), then the element's whole
// class attribute adds its own ("indent", "a-table", "table-cell", "table-header"; "indent other"
// is none of them). A later declaration of a property replaces the earlier one in place. An
// element that gets no declaration gets an empty list, which leaves the renderer's default.
// Plain C++; the view layer turns the list into the HTML layer's inline style.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// Property name and value, in the order they were first set.
using CssDeclarations = std::vector<std::pair<std::string, std::string>>;

// `firstChildOfTr`: the element is the first child of a "tr" element. `activePrimary` is the
// theme's active primary colour as 0xRRGGBB, which links take.
CssDeclarations skillTextStyle(std::string_view tag, bool firstChildOfTr, std::string_view classAttr,
                               std::uint32_t activePrimary);

// "name:value;name:value".
std::string cssText(const CssDeclarations& declarations);
