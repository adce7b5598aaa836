// The set-skill cards of an armour series: which series skills (skill index 0 of the pieces) or
// group skills (index 1) the series carries, and on which armour parts.
//
// A table of five cells, one per part (head, chest, arms, waist, legs), takes each piece's skill
// id at `skillIndex` in relation order; a later piece of a part overwrites an earlier one, and a
// 0 leaves the cell as it was. Each non-zero cell p adds bit p to its skill's mask; the cards come
// in the order of the first part carrying each skill. A piece whose part lies outside 0–4, or
// whose skill list cannot be read, is left out with one log line. Plain C++.
#pragma once

#include <cstdint>
#include <vector>

class DataTDRow;

struct SetSkillCard {
  std::int64_t skillId = 0;
  int partMask = 0;  // bit p for part p
  friend bool operator==(const SetSkillCard&, const SetSkillCard&) = default;
};

std::vector<SetSkillCard> setSkillCards(const std::vector<DataTDRow*>& pieces, int skillIndex);
