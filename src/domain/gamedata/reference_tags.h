// The scanner of the reference tags in game texts.
//
// A tag is "<", a name (EMID, EMIDJP, REF or LOC, any letter case), white space, then either an
// id of ASCII letters, digits and "_" optionally followed by white space and an option word (EX,
// FR, LE or LK, any letter case), or one or more attributes name="value" each followed by
// optional white space; then optional white space and ">". White space is that of the Unicode
// space characters, as in the regular-expression class \s. Tags are found left to right and never
// overlap.
#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

namespace detail {

struct RefTag {
  // The whole tag: text[begin, end).
  std::size_t begin = 0;
  std::size_t end = 0;
  // As written.
  std::string_view name;
  // Empty in the attribute form.
  std::string_view id;
  // Empty when there is none.
  std::string_view option;
  bool attributeForm = false;
};

// Every tag of the text, left to right; appended to `out` (which is cleared first).
void findRefTags(std::string_view text, std::vector<RefTag>& out);

}  // namespace detail
