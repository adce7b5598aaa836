// The figures of one found build, as the result lists show, filter and order them: resistances,
// slots left free per size and kind, defence and the final level of every skill. Made and read
// on the interface thread; the build comes from the worker as decoded JSON.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "base/buildsim/records/gear_build.h"
#include "base/buildsim/records/gem_number_selection.h"
#include "base/buildsim/records/gem_prepare_data.h"
#include "base/buildsim/records/id_map.h"

class GearBuildSummary {
 public:
  // The series skill: four or more armour pieces that carry it raise every other skill of the
  // armour pieces by their number less 3 (the saved-build summary counts it the same way).
  static constexpr std::int64_t kSeriesBonusSkill = 111;

  // The two-skill decoration a template decoration id stands for, or none.
  using TemplateSourceLookup = std::function<std::optional<GemPrepareData>(std::int64_t templateId)>;

  GearBuild build;
  bool summarized = false;
  // Fire, water, thunder, ice, dragon.
  std::array<std::int64_t, 5> resists{};
  // Free slots by cell: 0 positions without a slot, 1-4 armour kind sizes 1-4, 5-8 weapon kind.
  std::array<std::int64_t, 9> emptySlots{};
  // Cells 1-8 of emptySlots.
  std::int64_t emptySlotSum = 0;
  std::int64_t defence = 0;
  // An armour position holds a template: `defence` counts its maxDef, the highest of the pieces it
  // stands for, so the build has up to that much.
  bool templateArmour = false;
  // Skill id and capped level, ascending by skill id.
  std::vector<GemNumberSelection> skillDetails;
  // Skill id -> capped level.
  IdMap<std::int64_t> skills;

  explicit GearBuildSummary(GearBuild build);

  // Computes every field; does nothing once it has run, so readers may call it before reading.
  void summary();

  // The codes this build has beyond `wanted` (skill id -> level, -i -> free slots of cell i;
  // absent keys count 0): first -100 x i + surplus for each cell 1-8 with more free slots, then
  // skill id x 100 + level for each skill above its wanted level.
  std::vector<std::int64_t> extraSkills(const IdMap<std::int64_t>& wanted) const;

  // skillDetails; with `weapon` true only the weapon-slot skills (category 3), false the others.
  std::vector<GemNumberSelection> getSkillDetails(std::optional<bool> weapon = std::nullopt) const;

  // A new, unsummarised summary of a's build with b's weapon and b's weapon-kind decorations in
  // place of a's.
  static std::shared_ptr<GearBuildSummary> fromBuildWeapon(const GearBuildSummary& a,
                                                           const GearBuildSummary& b);

  // Where template decorations find their source decoration (the start-up decoration caches).
  // Unset, no template has a source.
  static void setTemplateSourceLookup(TemplateSourceLookup lookup);
  static std::optional<GemPrepareData> templateSourceDecor(std::int64_t templateId);

 private:
  static inline TemplateSourceLookup templateSource_;
};
