// The skills of a piece of gear, one chip per line in position order: the skill's icon and its
// name with the level. Empty positions, and skills the data does not know, show no line.
#pragma once

#include "domain/wiki/values/skill_lines.h"
#include "ui/game/wiki/data_attribute.h"

class AttrSkills : public DataAttribute {
 public:
  // Reads positions 0 to count − 1 through the two accessors (decorations 2, talismans 3, weapons
  // 4, armour 7).
  AttrSkills(SkillAt skillIdAt, SkillAt skillLevelAt, int count);
  // The skills of a saved talisman (rows are UserTalisman), at most three.
  static AttrSkills useramulet();

  QWidget* widgetBuilder(const EntryRow& row) const override;

  SkillAt skillIdAt;
  SkillAt skillLevelAt;
  int count;
};
