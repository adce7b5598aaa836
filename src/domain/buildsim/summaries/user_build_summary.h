// The statistics of a saved or edited build, as the build editor and the build card show them:
// resistances, defence and slots per gear part, decorations and free slots per part, every skill
// with the parts it comes from, and the figures of the weapon in use. Computed once, on the
// interface thread, when the summary is made; a changed build needs a new summary.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "base/buildsim/records/id_map.h"
#include "domain/buildsim/summaries/skill_source_data.h"
#include "domain/gamedata/user_build.h"

class UserBuildSummary {
 public:
  // Per-part tables have one cell per source: 0 weapon, 1-5 armour part + 1, 6 talisman,
  // 7 decorations.
  using PartRow = std::array<std::int64_t, 8>;

  // Per element (fire, water, thunder, ice, dragon).
  std::array<PartRow, 5> resistsByParts{};
  // Totals per element, skill bonus included.
  std::array<std::int64_t, 5> sumResists{};
  // Defence per part; the three rows are equal.
  std::array<PartRow, 3> defs{};
  // By slot code (0 a position without a slot, 1-4 armour kind, 5-8 weapon kind): positions per part.
  std::array<PartRow, 9> slots{};
  // An armour slot holds a template (a piece of its slots, not yet chosen): the defence and
  // resistances count nothing for it, so the build's are at least these.
  bool templateArmour = false;
  // Armour and weapon defence; the three are equal.
  std::int64_t totalDefence1 = 0;
  std::int64_t totalDefence2 = 0;
  std::int64_t totalDefence3 = 0;
  // [decoration id, count], ascending by id.
  std::vector<std::pair<std::int64_t, std::int64_t>> decorations;
  std::int64_t vitality = 100;
  std::int64_t stamina = 100;
  std::int64_t rawAttack = 0;
  std::int64_t attack = 0;
  std::int64_t elementValue = 0;
  std::int64_t elementType = 0;
  std::int64_t subElementValue = 0;
  std::int64_t subElementType = 0;
  std::int64_t affinity = 0;
  std::int64_t defence = 0;
  std::int64_t handicraftLevel = 0;
  std::int64_t sharpnessAdded = 0;
  std::array<std::int64_t, 7> sharpnessBase{};
  std::array<std::int64_t, 7> sharpnessSkilled{};
  // Ascending by skill id.
  std::vector<SkillSourceData> skills;
  // Slot code -> free positions per part.
  IdMap<PartRow> emptySlotsByParts;
  // Decoration id -> decorations per part.
  IdMap<PartRow> decorsByParts;
  std::shared_ptr<const UserBuild> build;
  bool useMainWeapon = true;
  // The weapon slot in use (5 or 6) and the other one.
  std::int64_t curWeaponPart = 5;
  std::int64_t offWeaponPart = 6;

  UserBuildSummary(std::shared_ptr<const UserBuild> build, bool useMainWeapon);

 private:
  void summary();
  void gatherSlotsAndDecorations();
  void gatherGearAndSkills();
  // Four or more armour pieces with the series skill raise every other skill of the armour
  // pieces, as in the found-build summary (into the series bonus cell of each skill).
  void addSeriesBonus();
  void capSkillLevels();
  void applyWeaponAndSkillEffects();
  void addSkill(std::int64_t skillId, std::int64_t amount, std::size_t source);

  IdMap<SkillSourceData> skillSources_;
};
