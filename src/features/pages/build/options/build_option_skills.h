// The wanted-skills card: the skills the builds must have, each with its wanted level, grouped by
// skill group (highest group first, then by id). Level 0 excludes a skill. The icon removes a
// skill, the name opens the skill chooser on it, the level line sets its level.
#pragma once

#include <cstdint>

#include "features/pages/build/options/build_option.h"

class BuildOptionSkills : public BuildOption {
 public:
  const char* expandKey() const override { return "build_option_skills"; }

  // Removes the first condition of the skill, saves, rebuilds the card.
  void removeSkill(std::int64_t skillId);
  // The level line set to `pips`: the skill chooser's choose action with that many pips.
  void setPips(std::int64_t skillId, int pips);
  // The bubble of a level line: the skill's name and description, then what level index `i`
  // (pips − 1) gives, or below 0 the exclusion warning. HTML.
  static QString bubbleHtml(std::int64_t skillId, int levelIndex);

 protected:
  BuildOptionWidget* build(SimulatorPreset& preset) override;
  void assignDefault(SimulatorPreset& preset) override;

 private:
  QWidget* buildSkillItem(std::int64_t skillId, std::int64_t level);
};
