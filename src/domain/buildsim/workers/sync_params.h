// The payloads of an extra-skill worker's replies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Checks of one job: how many in all, how many not yet begun. A missing key reads as 0; counts
// that no worker sends (negative, more left than in all, past 64 bits) are refused (DecodeError).
struct SyncProgressParam {
  std::int64_t total = 0;
  std::int64_t left = 0;

  std::string toJsonText() const;
  static SyncProgressParam fromJsonText(std::string_view text);
};

// The codes whose check found a build, in the order found. A missing key reads as empty; a code
// that is no 64-bit integer is refused (DecodeError).
struct SyncExtraSkillsParam {
  std::vector<std::int64_t> extraSkills;

  std::string toJsonText() const;
  static SyncExtraSkillsParam fromJsonText(std::string_view text);
};
