// The skill list of a piece of gear on its detail page (armour, talismans, decorations, and any
// gear page that lists skills the same way): one linked skill entry per kept skill
// (`gearSkillEntries`, domain/wiki/pages/blocks/gear_skill_entries.h), or the sub-heading "无" when the
// gear carries none. A tap on an entry opens the skill's page; a skill id without a row shows
// nothing in its place.
//
//   PropertyOptions skills;
//   skills.valueWidget = detail_blocks::buildGearSkillList(
//       gearSkillEntries(row, 3, &AmuletRow::skillId, &AmuletRow::skillLevel));
#pragma once

#include <vector>

#include "domain/wiki/pages/blocks/gear_skill_entries.h"

class QWidget;

namespace detail_blocks {

enum class GearSkillLevel {
  // The level after the name as " " + level, in 14-pixel bold primary text (armour, talismans).
  suffix,
  // The level in the name itself: name + " Lv." + level (decorations).
  inName,
};

QWidget* buildGearSkillList(const std::vector<GearSkillEntry>& skills,
                            GearSkillLevel level = GearSkillLevel::suffix);

}  // namespace detail_blocks
