// One skill of a saved build, with the levels each source part contributes.
#pragma once

#include <array>
#include <cstdint>

#include "base/sdk/formats/data_td_row.h"

class SkillSourceData {
 public:
  // Cells of `levels`: 0 weapon, 1-5 armour part + 1, 6 talisman, 7 decorations, 8 the bonus of
  // four or more armour pieces with the series skill (GearBuildSummary::kSeriesBonusSkill).
  static constexpr std::size_t kSources = 9;
  static constexpr std::size_t kSeriesBonusSource = 8;

  // The skill's "skillcommondata" row; never null.
  const DataTDRow* skill = nullptr;
  std::array<std::int64_t, kSources> levels{};
  // The sum of `levels`, cut to the skill's cap.
  std::int64_t level = 0;
  bool marked = false;
  // 1 when `level` is the cap.
  std::int64_t maxed = 0;

  explicit SkillSourceData(const DataTDRow& skill) : skill(&skill) {}

  std::int64_t skillId() const;
};
