/*
 * Builds the summary of a saved build inside the constructor, in five ordered steps. Slots and
 * decorations are gathered per part first. Next come skills per source, plus defence, resistances
 * and slots per part. Then the series bonus is added, the skill sums are capped, and the weapon
 * figures are derived with the skill effects applied. Each step reads what the previous one left:
 * skillSources_ feeds skills, and applyWeaponAndSkillEffects reads skills. Only one weapon
 * position counts; the other is skipped in every step. skillSources_, slots, defs, the defence
 * totals and sumResists are only ever added to.
 */
#include "domain/buildsim/summaries/user_build_summary.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "domain/buildsim/summaries/artian_weapon_ops.h"
#include "domain/buildsim/summaries/gear_build_summary.h"
#include "domain/buildsim/summaries/summary_rows.h"
#include "domain/gamedata/cell_read.h"
#include "domain/gamedata/list_entry.h"
#include "domain/gamedata/weapon_row.h"

namespace {

// These cells of SkillSourceData::levels are fixed. Armour uses cells 1-5 and the series bonus
// uses cell 8.
constexpr std::size_t kWeaponSource = 0;
constexpr std::size_t kTalismanSource = 6;
constexpr std::size_t kDecorationSource = 7;

// Halves away from zero.
std::int64_t nearestInt(double x) {
  // For example, 2.5 rounds to 3 and -2.5 rounds to -3.
  return std::llround(x);
}

// Entry `level` of a level-indexed table; a level beyond the table takes its last entry.
template <class T, std::size_t N>
T byLevel(const std::array<T, N>& table, std::int64_t level) {
  // A level of 0 or below takes entry 0. For example, level 9 in a six-entry table takes entry 5.
  if (level <= 0) return table[0];
  return table[std::min(static_cast<std::size_t>(level), N - 1)];
}

// A slot size that can index the slot tables, 0 otherwise.
std::int64_t checkedSize(std::int64_t size, const char* what, std::int64_t id) {
  // Any size outside 0-4 is logged and read as 0, so it always indexes the slot tables within
  // range.
  if (size >= 0 && size <= 4) return size;
  summary_rows::summaryLog().warning(std::string(what) + " " + std::to_string(id) + " has slot size " +
                                     std::to_string(size) + "; read as no slot");
  return 0;
}

std::array<std::int64_t, 3> rowSlotSizes(const DataTDRow& row) {
  return {summary_rows::listAt(row, "_SlotLevel", 0), summary_rows::listAt(row, "_SlotLevel", 1),
          summary_rows::listAt(row, "_SlotLevel", 2)};
}

const DataTDRow* rowOrWarn(const DataTDRow* row, const char* table, std::int64_t id) {
  // The warning is logged, and the null is still returned so that callers skip the part.
  if (row == nullptr) {
    summary_rows::summaryLog().warning(std::string(table) + " row " + std::to_string(id) +
                                       " is missing; the slot counts as empty");
  }
  return row;
}

// Special skills of the weapon figures.
constexpr std::int64_t kHandicraftSkill = 16777230;
constexpr std::int64_t kAttackSkill = 16777216;
constexpr std::int64_t kAffinitySkill = 6;
constexpr std::int64_t kFirstElementAttackSkill = 16777221;
constexpr std::int64_t kLastElementAttackSkill = 16777229;
constexpr std::int64_t kDefenceSkill = 16777283;
// Element resistance skills -> resistance index; the ids are not in index order.
constexpr std::array<std::pair<std::int64_t, std::size_t>, 5> kResistSkills{
    {{16777293, 0}, {16777294, 1}, {16777296, 2}, {16777295, 3}, {16777297, 4}}};

}  // namespace

std::int64_t SkillSourceData::skillId() const {
  // The skill id is read from the row this entry points to.
  return rowIntId(*skill);
}

UserBuildSummary::UserBuildSummary(std::shared_ptr<const UserBuild> build, bool useMainWeapon)
    : build(std::move(build)),
      useMainWeapon(useMainWeapon),
      curWeaponPart(useMainWeapon ? 5 : 6),
      offWeaponPart(useMainWeapon ? 6 : 5) {
  summary();
}

void UserBuildSummary::summary() {
  gatherSlotsAndDecorations();
  gatherGearAndSkills();
  addSeriesBonus();
  capSkillLevels();
  applyWeaponAndSkillEffects();
}

void UserBuildSummary::gatherSlotsAndDecorations() {
  emptySlotsByParts.clear();
  decorsByParts.clear();
  std::map<std::int64_t, std::int64_t> counts;
  // Every position is visited except the weapon not in use.
  for (std::size_t j = 0; j < UserBuild::kSlots; ++j) {
    if (static_cast<std::int64_t>(j) == offWeaponPart) continue;
    const UserDataProtocol& gear = *build->gears[j];
    const bool weapon = j == UserBuild::kMainWeapon || j == UserBuild::kSecondWeapon;
    const bool talisman = j == UserBuild::kTalisman;

    std::array<std::int64_t, 3> sizes{};
    // A non-custom talisman contributes no slot positions here. A template (gearId -1) uses its
    // stored slot sizes, and gearId 0 leaves all sizes 0.
    if (talisman) {
      if (gear.custom) sizes = {entryOr0(gear.slots, 0), entryOr0(gear.slots, 1), entryOr0(gear.slots, 2)};
    } else if (gear.gearId == -1) {
      sizes = {entryOr0(gear.slots, 0), entryOr0(gear.slots, 1), entryOr0(gear.slots, 2)};
    } else if (gear.gearId != 0) {
      const DataTDRow* row =
          weapon ? summary_rows::weaponRow(gear.gearId) : summary_rows::armorRow(gear.gearId);
      if (rowOrWarn(row, weapon ? "weapons" : "armordata", gear.gearId) != nullptr)
        sizes = rowSlotSizes(*row);
    }

    std::size_t source = kWeaponSource;
    if (talisman) {
      source = kTalismanSource;
    } else if (!weapon) {
      // An armour piece goes to its stored part + 1 when that part is 0-4, and otherwise to its
      // position + 1.
      source = gear.part >= 0 && gear.part < 5 ? static_cast<std::size_t>(gear.part) + 1 : j + 1;
    }

    for (std::size_t k = 0; k < 3; ++k) {
      const std::int64_t id = entryOr0(gear.gems, k);
      // Empty positions (id 0) are counted too, but dropped when decorations is built. The
      // std::map keeps decorations in ascending id order.
      ++counts[id];
      if (id != 0) {
        auto it = decorsByParts.find(id);
        if (it == decorsByParts.end()) it = decorsByParts.emplace(id, PartRow{}).first;
        ++it.value()[source];
        continue;
      }
      const std::int64_t size = sizes[k];
      // A position without a slot and without a decoration is not recorded.
      if (size == 0) continue;
      const bool weaponKind =
          weapon || (talisman && entryOr0(dynamic_cast<const UserTalismanData&>(gear).slotType, k) == 1);
      // This uses the same codes as GearBuildSummary's cells: for example, a weapon-kind size 2
      // slot becomes 6.
      const std::int64_t code = weaponKind ? size + 4 : size;
      auto it = emptySlotsByParts.find(code);
      if (it == emptySlotsByParts.end()) it = emptySlotsByParts.emplace(code, PartRow{}).first;
      ++it.value()[source];
    }
  }
  decorations.clear();
  for (const auto& [id, count] : counts) {
    if (id != 0) decorations.emplace_back(id, count);
  }
}

void UserBuildSummary::addSkill(std::int64_t skillId, std::int64_t amount, std::size_t source) {
  // A zero id or amount adds nothing. A skill with no row never gets an entry, so it never appears
  // in skills.
  if (skillId == 0 || amount == 0) return;
  auto it = skillSources_.find(skillId);
  if (it == skillSources_.end()) {
    const DataTDRow* row = summary_rows::skillRow(skillId);
    if (row == nullptr) {
      summary_rows::summaryLog().warning("skill " + std::to_string(skillId) + " has no row; left out");
      return;
    }
    // The entry keeps a pointer to the cached skill row.
    it = skillSources_.emplace(skillId, SkillSourceData(*row)).first;
  }
  it.value().levels[source] += amount;
}

void UserBuildSummary::gatherGearAndSkills() {
  for (std::size_t j = 0; j < UserBuild::kSlots; ++j) {
    if (static_cast<std::int64_t>(j) == offWeaponPart) continue;
    const UserDataProtocol& gear = *build->gears[j];
    // An empty position adds nothing, not even its decorations.
    if (gear.isEmpty()) continue;

    // A template piece (gearId -1) adds no skills, defence or slots, but its decorations below
    // still count.
    if (gear.gearId != -1) {
      if (j == UserBuild::kTalisman) {
        const auto& talisman = dynamic_cast<const UserTalismanData&>(gear);
        if (talisman.custom) {
          for (const auto& [skill, level] : talisman.skills) addSkill(skill, level, kTalismanSource);
          for (std::size_t k = 0; k < 3; ++k) {
            // Positions without a slot still count, in cell 0.
            const std::int64_t size = checkedSize(entryOr0(talisman.slots, k), "talisman", talisman.gearId);
            // A position without a slot stays in cell 0 whatever its slot type says.
            const std::int64_t code = size != 0 && entryOr0(talisman.slotType, k) == 1 ? size + 4 : size;
            ++slots[static_cast<std::size_t>(code)][kTalismanSource];
          }
        } else if (const DataTDRow* row =
                       rowOrWarn(summary_rows::amuletRow(gear.gearId), "amuletdata", gear.gearId)) {
          for (std::size_t k = 0; k < 3; ++k) {
            // A table talisman gives up to three skills. Missing entries read 0 and are ignored by
            // addSkill.
            addSkill(summary_rows::listAt(*row, "skill_id", k), summary_rows::listAt(*row, "_SkillLevel", k),
                     kTalismanSource);
          }
        }
      } else if (static_cast<std::int64_t>(j) == curWeaponPart) {
        if (const DataTDRow* row = rowOrWarn(summary_rows::weaponRow(gear.gearId), "weapons", gear.gearId)) {
          std::shared_ptr<const DataTDRow> combined;
          // The combined copy replaces the row. `combined` owns it, so row stays valid to the end
          // of this block.
          if (isArtianWeapon(gear.gearId)) {
            combined = combineArtianDatarow(dynamic_cast<const UserWeaponData&>(gear).artianIds, *row);
            row = combined.get();
          }
          // The weapon's own skills are active like the armour's: the found builds count them
          // too, and the skill table has a weapon column for them.
          const std::size_t positions =
              row->getField("skill_id") != nullptr ? cellIntList(*row, "skill_id").size() : 0;
          for (std::size_t k = 0; k < positions; ++k) {
            addSkill(summary_rows::listAt(*row, "skill_id", k), summary_rows::listAt(*row, "_SkillLevel", k),
                     kWeaponSource);
          }
          const std::int64_t d = summary_rows::intOr(*row, "_Defense", 0);
          // The weapon's defence goes into the weapon cell of every defence row and into all three
          // totals.
          for (auto& defRow : defs) defRow[kWeaponSource] += d;
          totalDefence1 += d;
          totalDefence2 += d;
          totalDefence3 += d;
          for (std::int64_t size : rowSlotSizes(*row)) {
            size = checkedSize(size, "weapon", gear.gearId);
            // Weapon slots land in cells 5-8, and a position without a slot lands in cell 0.
            ++slots[static_cast<std::size_t>(size == 0 ? 0 : size + 4)][kWeaponSource];
          }
        }
      } else if (const DataTDRow* row =
                     rowOrWarn(summary_rows::armorRow(gear.gearId), "armordata", gear.gearId)) {
        // Skills go to cell j + 1 by position. Resistances, defence and slots go to part + 1.
        const std::size_t part = gear.part >= 0 && gear.part < 5 ? static_cast<std::size_t>(gear.part) : j;
        // Every skill position of the piece, so a piece with more than five skills keeps them all.
        const std::size_t positions = cellIntList(*row, "skill_id").size();
        for (std::size_t k = 0; k < positions; ++k) {
          addSkill(summary_rows::listAt(*row, "skill_id", k), summary_rows::listAt(*row, "_SkillLevel", k),
                   j + 1);
        }
        for (std::size_t l = 0; l < 5; ++l) {
          const std::int64_t resist = summary_rows::listAt(*row, "_Resistance", l);
          resistsByParts[l][part + 1] += resist;
          sumResists[l] += resist;
        }
        const std::int64_t d = summary_rows::intOr(*row, "_Defense", 0);
        for (auto& defRow : defs) defRow[part + 1] += d;
        totalDefence1 += d;
        totalDefence2 += d;
        totalDefence3 += d;
        for (std::int64_t size : rowSlotSizes(*row)) {
          ++slots[static_cast<std::size_t>(checkedSize(size, "armour", gear.gearId))][part + 1];
        }
      }
    }

    for (std::size_t k = 0; k < 3; ++k) {
      const std::int64_t id = entryOr0(gear.gems, k);
      if (id > 0) {
        if (const DataTDRow* row = summary_rows::decorRow(id)) {
          addSkill(summary_rows::listAt(*row, "skill_id", 0), summary_rows::listAt(*row, "_SkillLevel", 0),
                   kDecorationSource);
          addSkill(summary_rows::listAt(*row, "skill_id", 1), summary_rows::listAt(*row, "_SkillLevel", 1),
                   kDecorationSource);
        } else {
          summary_rows::summaryLog().warning("decoration " + std::to_string(id) + " has no row; left out");
        }
      } else if (id < 0) {
        // The template id encodes skill × 10 + level. For example, -1233 gives skill 123 at level
        // 3.
        addSkill(-id / 10, -id % 10, kDecorationSource);
      }
    }
  }
}

void UserBuildSummary::addSeriesBonus() {
  std::int64_t pieces = 0;
  std::vector<std::int64_t> armourSkills;
  for (std::size_t j = 0; j < 5; ++j) {
    const UserDataProtocol& gear = *build->gears[j];
    // A template piece carries no skill.
    if (!gear.isEmpty() && gear.gearId == -1) templateArmour = true;
    if (gear.isEmpty() || gear.gearId == -1) continue;
    const DataTDRow* row = summary_rows::armorRow(gear.gearId);
    // A missing row was already logged during gathering, so it is skipped silently here.
    if (row == nullptr) continue;
    const std::size_t positions = cellIntList(*row, "skill_id").size();
    for (std::size_t k = 0; k < positions; ++k) {
      const std::int64_t skill = summary_rows::listAt(*row, "skill_id", k);
      // Each distinct other armour skill is recorded once, so it gains pieces - 3 once.
      if (skill == GearBuildSummary::kSeriesBonusSkill) {
        ++pieces;
      } else if (skill != 0 && std::find(armourSkills.begin(), armourSkills.end(), skill) == armourSkills.end()) {
        armourSkills.push_back(skill);
      }
    }
  }
  // Fewer than four series pieces give no bonus.
  if (pieces < 4) return;
  for (const std::int64_t skill : armourSkills) addSkill(skill, pieces - 3, SkillSourceData::kSeriesBonusSource);
}

void UserBuildSummary::capSkillLevels() {
  skills.clear();
  // The skills are copied out of the source map and sorted by skill id.
  for (const auto& [id, source] : skillSources_) skills.push_back(source);
  std::sort(skills.begin(), skills.end(),
            [](const SkillSourceData& a, const SkillSourceData& b) { return a.skillId() < b.skillId(); });
  for (SkillSourceData& s : skills) {
    s.marked = false;
    s.level = 0;
    // All nine source cells are summed. For example, 3 + 2 with a cap of 4 gives level 4 and maxed
    // 1.
    for (std::int64_t l : s.levels) s.level += l;
    const std::int64_t cap = summary_rows::skillLevelCap(*s.skill);
    if (s.level > cap) s.level = cap;
    s.maxed = s.level == cap ? 1 : 0;
  }
}

void UserBuildSummary::applyWeaponAndSkillEffects() {
  std::int64_t attackBonus = 0;
  double attackFactor = 1.0;
  std::int64_t defenceBonus = 0;
  double defenceFactor = 1.0;
  std::array<std::int64_t, 5> resistBonus{};
  std::int64_t affinityValue = 0;
  std::int64_t elementBonus1 = 0;
  std::int64_t elementBonus2 = 0;
  std::int64_t elementValue1 = 0;
  std::int64_t elementValue2 = 0;
  std::int64_t raw = 0;
  double factor = 1.0;

  const UserWeaponData& weapon = build->weapon(static_cast<std::size_t>(curWeaponPart));
  std::shared_ptr<const DataTDRow> combined;
  const DataTDRow* row = nullptr;
  // Only a weapon with gearId 1 or higher has a row. Otherwise every weapon figure keeps its
  // default.
  if (weapon.gearId >= 1) {
    row = summary_rows::weaponRow(weapon.gearId);
    if (row != nullptr && isArtianWeapon(weapon.gearId)) {
      combined = combineArtianDatarow(weapon.artianIds, *row);
      row = combined.get();
    }
  }
  if (row != nullptr) {
    // The type factor scales only the displayed attack, not rawAttack.
    factor = summary_rows::weaponFactor(WeaponRow::weaponType(*row));
    raw = summary_rows::intOr(*row, "_Attack", 0);
    // Ranged weapons have no sharpness columns: their bars stay empty.
    static const TdIntList kNoSharpness;
    const TdIntList& base =
        row->getField("_SharpnessValList") != nullptr ? WeaponRow::sharpnessBase(*row) : kNoSharpness;
    if (!base.empty()) {
      const std::vector<std::int64_t> skilled = WeaponRow::sharpnessSkilled(*row);
      // Values are added element by element, up to the shorter of the two lengths.
      for (std::size_t c = 0; c < sharpnessBase.size() && c < base.size(); ++c) sharpnessBase[c] += base[c];
      for (std::size_t c = 0; c < sharpnessSkilled.size() && c < skilled.size(); ++c) {
        sharpnessSkilled[c] += skilled[c];
      }
      sharpnessAdded = summary_rows::intOr(*row, "_SharpnessAdded", 0);
    }
    elementType = summary_rows::intOr(*row, "_Attribute", 0);
    // Element values are kept at ten times the column value. The power-up's flat add is scaled to
    // match.
    elementValue1 = summary_rows::intOr(*row, "_AttributeValue", 0) * 10;
    const std::int64_t second = summary_rows::intOr(*row, "_SubAttribute", 0);
    // A sub-element counts only when its type is non-zero.
    if (second != 0) {
      subElementType = second;
      elementValue2 = summary_rows::intOr(*row, "_SubAttributeValue", 0) * 10;
    }
    // The weapon's defence is already in the totals; it is not added to the bonus a second time.
    affinityValue = summary_rows::intOr(*row, "_Critical", 0);
  }

  auto applyElementPowerUp = [&](std::int64_t element, std::int64_t level) {
    static constexpr std::array<std::int64_t, 4> kLowAdd{0, 4, 5, 6};
    static constexpr std::array<double, 4> kLowFactor{1.0, 1.0, 1.1, 1.2};
    static constexpr std::array<std::int64_t, 4> kHighAdd{0, 1, 2, 5};
    static constexpr std::array<double, 4> kHighFactor{1.0, 1.05, 1.1, 1.2};
    // Elements up to 5 use the low tables and higher elements use the high tables.
    const bool low = element <= 5;
    const std::int64_t add = byLevel(low ? kLowAdd : kHighAdd, level);
    const double mult = byLevel(low ? kLowFactor : kHighFactor, level);
    // For example, value 200 at low level 2 gives floor(200 × 1.1 + 50) - 200 = 70.
    auto bonusOf = [&](std::int64_t value) {
      return static_cast<std::int64_t>(
                 std::floor(static_cast<double>(value) * mult + static_cast<double>(add * 10))) -
             value;
    };
    // One skill can raise the main element, the sub-element, or both, whichever matches its
    // element.
    if (element == elementType) elementBonus1 += bonusOf(elementValue1);
    if (element == subElementType) elementBonus2 += bonusOf(elementValue2);
  };
  auto applyElementResist = [&](std::size_t index, std::int64_t level) {
    static constexpr std::array<std::int64_t, 4> kResist{0, 6, 12, 20};
    static constexpr std::array<std::int64_t, 4> kDefence{0, 0, 0, 10};
    // For example, level 3 adds 20 resistance and 10 defence. Higher levels take the last entries.
    resistBonus[index] += byLevel(kResist, level);
    defenceBonus += byLevel(kDefence, level);
  };

  for (const SkillSourceData& s : skills) {
    const std::int64_t id = s.skillId();
    const std::int64_t level = s.level;
    if (id == kHandicraftSkill) {
      handicraftLevel = level;
    } else if (id == kAttackSkill) {
      static constexpr std::array<std::int64_t, 6> kAdd{0, 3, 5, 7, 8, 9};
      static constexpr std::array<double, 6> kFactor{1.0, 1.0, 1.0, 1.0, 1.02, 1.04};
      // For example, raw 200 at level 5 gives (200 + 9) × 1.04 = 217.36, so rawAttack is 217.
      attackBonus += byLevel(kAdd, level);
      attackFactor *= byLevel(kFactor, level);
    } else if (id == kAffinitySkill) {
      // Affinity is a weapon figure: without a weapon it stays 0.
      static constexpr std::array<std::int64_t, 6> kAffinity{0, 4, 8, 12, 16, 20};
      // The affinity bonus applies only when the weapon has a row.
      if (row != nullptr) affinityValue += byLevel(kAffinity, level);
    } else if (id >= kFirstElementAttackSkill && id <= kLastElementAttackSkill) {
      // The element skills are consecutive ids, mapped to elements 1 upward.
      applyElementPowerUp(id - kFirstElementAttackSkill + 1, level);
    } else if (id == kDefenceSkill) {
      static constexpr std::array<double, 8> kFactor{1.0, 1.0, 1.0, 1.05, 1.05, 1.08, 1.08, 1.1};
      static constexpr std::array<std::int64_t, 8> kAdd{0, 5, 10, 10, 20, 20, 35, 35};
      static constexpr std::array<std::int64_t, 8> kResist{0, 0, 0, 0, 3, 3, 5, 5};
      // For example, at level 4 a defence total of 400 becomes (400 + 20) × 1.05 = 441.
      defenceFactor *= byLevel(kFactor, level);
      defenceBonus += byLevel(kAdd, level);
      for (auto& r : resistBonus) r += byLevel(kResist, level);
    } else {
      // The resistance skills are matched through the table because their ids are not in index
      // order.
      for (const auto& [skill, index] : kResistSkills) {
        if (id == skill) applyElementResist(index, level);
      }
    }
  }

  // With raw attack 0, rawAttack and attack keep their prior values.
  if (raw != 0) {
    const double boosted = static_cast<double>(raw + attackBonus) * attackFactor;
    rawAttack = nearestInt(boosted);
    attack = nearestInt(boosted * factor);
  }
  // Only totalDefence3 feeds the shown defence, together with the skill bonus and factor.
  defence = nearestInt(static_cast<double>(totalDefence3 + defenceBonus) * defenceFactor);
  affinity = affinityValue;
  elementValue = elementValue1 + elementBonus1;
  subElementValue = elementValue2 + elementBonus2;
  // The skill resistance bonuses are added on top of the armour resistance sums.
  for (std::size_t l = 0; l < sumResists.size(); ++l) sumResists[l] += resistBonus[l];
}
