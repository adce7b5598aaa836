/*
 * Computes the figures of one found build the first time summary() is called. It adds armour,
 * talisman and weapon skills, the series bonus and decoration skills, places decorations into the
 * free slot cells, and then caps each skill at its limit. Template decorations (negative ids)
 * carry their skill and level in the id. Their slot size and kind come from the static lookup set
 * by setTemplateSourceLookup. extraSkills and getSkillDetails only read what summary() filled in,
 * so it has to run before them. fromBuildWeapon mixes two builds into a new summary that has not
 * yet been summarised.
 */
#include "domain/buildsim/summaries/gear_build_summary.h"

#include <algorithm>
#include <string>
#include <utility>

#include "domain/buildsim/summaries/summary_rows.h"

namespace {

// One entry of the build's decoration counts with what it needs of the slots.
struct PlacedDecoration {
  std::int64_t id = 0;
  std::int64_t size = 0;
  std::int64_t count = 0;
  // Decoration kind. Only 0 (weapon kind) places into cells 5-8; any other value, including the
  // default -1, places into cells 1-4.
  std::int64_t kind = -1;
};

// The kind of a decoration id; none when it cannot be told (no row, a template without source).
std::optional<std::int64_t> foundDecorKind(std::int64_t id) {
  // A negative id is a template and takes its kind from its source decoration. With no lookup
  // installed, or no source, the kind is unknown.
  if (id < 0) {
    const auto source = GearBuildSummary::templateSourceDecor(id);
    if (!source) return std::nullopt;
    return source->decorType;
  }
  const DataTDRow* row = summary_rows::decorRow(id);
  if (row == nullptr) return std::nullopt;
  return summary_rows::decorType(*row);
}

}  // namespace

GearBuildSummary::GearBuildSummary(GearBuild build) : build(std::move(build)) {}

void GearBuildSummary::setTemplateSourceLookup(TemplateSourceLookup lookup) {
  templateSource_ = std::move(lookup);
}

std::optional<GemPrepareData> GearBuildSummary::templateSourceDecor(std::int64_t templateId) {
  // An empty lookup means no template has a source.
  if (!templateSource_) return std::nullopt;
  return templateSource_(templateId);
}

void GearBuildSummary::summary() {
  // The flag is set before any work, so every later call returns at once and the figures are never
  // recomputed for a changed build.
  if (summarized) return;
  summarized = true;

  resists = {};
  // Free slots start from the build's slot counts per cell. Each placed decoration is subtracted
  // below.
  emptySlots = build.getSlotLevelSum();
  defence = 0;
  templateArmour = false;
  IdMap<std::int64_t> levels;
  auto addSkillLevel = [&levels](std::int64_t skill, std::int64_t amount) {
    // Skill id 0 marks an empty skill position and is never counted.
    if (skill == 0) return;
    levels[skill] += amount;
  };

  // Armour pieces; four or five pieces carrying the series skill raise the armour's other skills.
  std::int64_t bonusPieces = 0;
  std::vector<std::int64_t> bonusSkills;
  for (std::size_t part = 0; part < 5; ++part) {
    const GearPtr& gear = build.gears[part];
    if (!gear) continue;
    // A template piece adds only its maxDef. Its resistances and skills are ignored, and it does
    // not count toward the series pieces.
    if (const auto* slotOnly = dynamic_cast<const GearTemplateData*>(gear.get())) {
      defence += slotOnly->maxDef;
      templateArmour = true;
      continue;
    }
    for (std::size_t k = 0; k < resists.size(); ++k) resists[k] += gear->resists[k];
    defence += gear->def;
    for (const auto& [skill, level] : gear->skills) {
      addSkillLevel(skill, level);
      // The series skill's own level is still added above. Each distinct other skill is recorded
      // once, so the bonus applies once per skill, not once per piece carrying it.
      if (skill == kSeriesBonusSkill) {
        ++bonusPieces;
      } else if (std::find(bonusSkills.begin(), bonusSkills.end(), skill) == bonusSkills.end()) {
        bonusSkills.push_back(skill);
      }
    }
  }
  // Five series pieces raise each other armour skill by 2, four pieces by 1, and three or fewer by
  // nothing.
  if (bonusPieces >= 4) {
    for (std::int64_t skill : bonusSkills) addSkillLevel(skill, bonusPieces - 3);
  }

  // Talisman, then weapon.
  for (std::size_t part : {std::size_t{5}, std::size_t{6}}) {
    const GearPtr& gear = build.gears[part];
    if (!gear || dynamic_cast<const GearTemplateData*>(gear.get()) != nullptr) continue;
    for (const auto& [skill, level] : gear->skills) addSkillLevel(skill, level);
  }

  // Decorations: their skills, then the slots they take.
  std::vector<PlacedDecoration> placed;
  for (const auto& [id, count] : build.gems) {
    if (id < 0) {
      // The code is skill × 10 + level. For example, id -1233 gives code 1233, which is skill 123
      // at level 3, multiplied by the count.
      const std::int64_t code = -id;
      addSkillLevel(code / 10, (code % 10) * count);
      const auto source = templateSourceDecor(id);
      // The skill above is counted even so; only the slot placement is skipped.
      if (!source) {
        summary_rows::summaryLog().warning("template decoration " + std::to_string(id) +
                                           " has no source decoration; it takes no slot");
        continue;
      }
      placed.push_back({id, source->gemSize, count, source->decorType});
      continue;
    }
    const DataTDRow* row = summary_rows::decorRow(id);
    if (row == nullptr) {
      summary_rows::summaryLog().warning("decoration " + std::to_string(id) + " has no row; left out");
      continue;
    }
    // A decoration row gives up to two skills. A missing list entry reads 0 and is ignored by
    // addSkillLevel.
    addSkillLevel(summary_rows::listAt(*row, "skill_id", 0),
                  count * summary_rows::listAt(*row, "_SkillLevel", 0));
    addSkillLevel(summary_rows::listAt(*row, "skill_id", 1),
                  count * summary_rows::listAt(*row, "_SkillLevel", 1));
    placed.push_back(
        {id, summary_rows::intOr(*row, "_SlotLevelAcc", 0), count, summary_rows::decorType(*row)});
  }
  // Smaller decorations are placed first, so they do not take the large slots that bigger
  // decorations need. Equal sizes keep the gems' iteration order.
  std::stable_sort(placed.begin(), placed.end(),
                   [](const PlacedDecoration& a, const PlacedDecoration& b) { return a.size < b.size; });
  for (const PlacedDecoration& decoration : placed) {
    // Smallest fitting slot first, moving up one size at a time, never past size 4 of the kind.
    const std::int64_t offset = decoration.kind == 0 ? 4 : 0;
    std::int64_t rest = decoration.count;
    if (decoration.size >= 1 && decoration.size <= 4) {
      for (std::int64_t cell = decoration.size + offset; rest > 0 && cell <= 4 + offset; ++cell) {
        auto& free = emptySlots[static_cast<std::size_t>(cell)];
        const std::int64_t taken = std::min(free, rest);
        free -= taken;
        rest -= taken;
      }
    }
    if (rest > 0) {
      summary_rows::summaryLog().warning("decoration " + std::to_string(decoration.id) + ": " +
                                         std::to_string(rest) + " of " + std::to_string(decoration.count) +
                                         " find no free slot of size " + std::to_string(decoration.size) +
                                         " or larger of their kind");
    }
  }

  // Final levels, cut to each skill's cap.
  skillDetails.clear();
  skills.clear();
  // Each level is capped by its skill row. A skill with no row keeps its full sum.
  for (const auto& [skill, sum] : levels) {
    std::int64_t level = sum;
    if (const DataTDRow* row = summary_rows::skillRow(skill)) {
      level = std::min(sum, summary_rows::skillLevelCap(*row));
    } else {
      summary_rows::summaryLog().warning("skill " + std::to_string(skill) +
                                         " has no row; its level is not capped");
    }
    skillDetails.emplace_back(skill, level);
    skills.insert_or_assign(skill, level);
  }
  // Sorting by skill id gives skillDetails the ascending order that the header promises.
  std::stable_sort(
      skillDetails.begin(), skillDetails.end(),
      [](const GemNumberSelection& a, const GemNumberSelection& b) { return a.defineId < b.defineId; });

  emptySlotSum = 0;
  // Cell 0 counts positions without a slot, so it is left out of the total.
  for (std::size_t cell = 1; cell < emptySlots.size(); ++cell) emptySlotSum += emptySlots[cell];
}

std::vector<std::int64_t> GearBuildSummary::extraSkills(const IdMap<std::int64_t>& wanted) const {
  // A key absent from `wanted` counts as 0.
  auto wantedOf = [&wanted](std::int64_t key) {
    const auto it = wanted.find(key);
    return it == wanted.end() ? std::int64_t{0} : it->second;
  };
  std::vector<std::int64_t> codes;
  for (std::int64_t cell = 1; cell <= 8; ++cell) {
    const std::int64_t free = emptySlots[static_cast<std::size_t>(cell)];
    // For example, wanted {-2: 1} with 3 free slots in cell 2 yields 3 - 200 = -197. A skill 50 at
    // level 5 with wanted level 3 yields 5005 below.
    if (free > wantedOf(-cell)) codes.push_back(free - 100 * cell);
  }
  for (const GemNumberSelection& skill : skillDetails) {
    if (skill.number > wantedOf(skill.defineId)) codes.push_back(skill.defineId * 100 + skill.number);
  }
  return codes;
}

std::vector<GemNumberSelection> GearBuildSummary::getSkillDetails(std::optional<bool> weapon) const {
  // With no filter, the whole list is returned as a copy.
  if (!weapon) return skillDetails;
  std::vector<GemNumberSelection> picked;
  for (const GemNumberSelection& skill : skillDetails) {
    const DataTDRow* row = summary_rows::skillRow(skill.defineId);
    // A skill with no row counts as a non-weapon skill.
    const bool weaponSkill = row != nullptr && summary_rows::skillCategory(*row) == 3;
    if (weaponSkill == *weapon) picked.push_back(skill);
  }
  return picked;
}

std::shared_ptr<GearBuildSummary> GearBuildSummary::fromBuildWeapon(const GearBuildSummary& a,
                                                                    const GearBuildSummary& b) {
  GearBuild combined = a.build.copy();
  // Position 6 is taken from b. Every other position is taken from a's copy.
  combined.gears[6] = b.build.gears[6];
  // A template goes by the decoration it stands for; one whose kind cannot be told stays.
  IdMap<std::int64_t> kept;
  for (const auto& [id, count] : combined.gems) {
    // An unknown kind (none) compares unequal to 0, so such decorations of a stay. Only a's
    // weapon-kind decorations are dropped here.
    if (foundDecorKind(id) != 0) kept.insert_or_assign(id, count);
  }
  for (const auto& [id, count] : b.build.gems) {
    // From b, only weapon-kind decorations are taken. Unknown kinds fail this test and are left
    // out.
    if (foundDecorKind(id) == 0) kept.insert_or_assign(id, count);
  }
  combined.gems = std::move(kept);
  return std::make_shared<GearBuildSummary>(std::move(combined));
}
