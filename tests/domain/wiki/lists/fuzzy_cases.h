// The cases of the keyword match, shared by the plain rule's test and the interface's wrapper
// (AppOp::fuzzyContains): in-order subsequence, case folded on both sides, spaces matching spaces.
#pragma once

struct FuzzyCase {
  const char* text;
  const char* pattern;
  bool match;
};

inline constexpr FuzzyCase kFuzzyCases[] = {
    {"a b", " ", true},         {"ab", " ", false},      {"xatxkx", "atk", true}, {"ATK", "atk", true},
    {"abc", "ba", false},       {"xaybzc", "ABC", true}, {"", "", true},          {"abc", "", true},
    {"", "a", false},           {"abc", "abcd", false},  {"aa", "aa", true},      {"a", "aa", false},
    {"攻击gongji", "gj", true}, {"ÉCLAIR", "éc", true},  {"Ωmega", "ω", true},
};
