/*
 * Orders a job's candidate gear, precomputes per candidate the values the gear search reads, and
 * serialises the whole preparation. prepareGearCache stable-sorts candidates highest first by
 * weapon-skill value (a key version 3 drops), then armour-skill value, then slot values 4, 3 and
 * 2. It then walks them from last to first, so each candidate's partner sum and slot rating cover
 * only itself and the candidates ranked after it.
 */
#include "domain/buildsim/engine/build_preparation.h"

#include <algorithm>
#include <compare>

#include "base/sdk/core/json_io.h"
#include "base/sdk/core/logger.h"

using json_io::Json;

double BuildPreparation::getSkillSV(std::int64_t skillId) const {
  auto it = skillSV->find(skillId);
  if (it != skillSV->end()) return it->second;
  consolePrint("not found: " + std::to_string(skillId));
  return 100.0;
}

namespace {

double cell(const GearData& gear, std::size_t i) {
  // Positions past the end of a gear's slot-value list count as 0.0, so a shorter list ranks below
  // any positive value there.
  return i < gear.skillSlotSV.size() ? gear.skillSlotSV[i] : 0.0;
}

// Higher first on every key; reals in total order, so -0.0 ranks below 0.0 and the comparison
// stays a strict weak order whatever the values.
bool ranksBefore(const GearData& a, const GearData& b, bool weaponKey) {
  // A result above zero means a is the greater, and ranksBefore then puts a first, which gives the
  // descending order.
  auto higherFirst = [](double x, double y) { return std::strong_order(x, y); };
  if (weaponKey) {
    if (auto c = higherFirst(a.wpSkillSV, b.wpSkillSV); c != 0) return c > 0;
  }
  if (auto c = higherFirst(a.amSkillSV, b.amSkillSV); c != 0) return c > 0;
  // Indices 4, 3 and then 2 break the remaining ties; indices 0 and 1 never take part in the
  // ranking.
  for (std::size_t i : {4u, 3u, 2u}) {
    if (auto c = higherFirst(cell(a, i), cell(b, i)); c != 0) return c > 0;
  }
  return false;
}

}  // namespace

void BuildPreparation::prepareGearCache() {
  // Without the weapon key, weapon candidates need not come first, and firstArmorIndex then just
  // marks the lowest index without weapon value.
  const bool weaponKey = algorithmVersion != 3;
  // Stable: ties keep preparation order, so a job always yields the same candidate order.
  std::stable_sort(gears.begin(), gears.end(),
                   [&](const auto& a, const auto& b) { return ranksBefore(*a, *b, weaponKey); });

  // This stays at the candidate count when every candidate has weapon value; otherwise the
  // backward walk leaves the lowest index whose wpSkillSV is not positive.
  firstArmorIndex = static_cast<std::int64_t>(gears.size());
  double bestWeapon = 0.0;
  double bestTalisman = 0.0;
  // Rows are parts 0-6 and columns slot sizes 1-4, with column 0 unused; each cell is a maximum
  // over the candidates walked so far.
  std::vector<std::array<std::int64_t, 5>> slots(7);
  std::vector<std::array<double, 5>> values(7);
  for (std::size_t n = gears.size(); n-- > 0;) {
    GearData& gear = *gears[n];
    if (gear.wpSkillSV > 0) {
      if (gear.part == 5) {
        // Part 5 pairs with the nearest part-6 candidate after it, and part 6 with the nearest
        // part 5. For example, the order T5(8), W6(6), T5(4), W6(3) gives sums 14, 10, 7 and 3.
        gear.weaponComboBestSVSum = gear.wpSkillSV + bestWeapon;
        bestTalisman = gear.wpSkillSV;
      } else if (gear.part == 6) {
        gear.weaponComboBestSVSum = gear.wpSkillSV + bestTalisman;
        bestWeapon = gear.wpSkillSV;
      }
    } else {
      firstArmorIndex = static_cast<std::int64_t>(n);
    }
    if (gear.part >= 0 && gear.part < 7) {
      auto& slotRow = slots[static_cast<std::size_t>(gear.part)];
      auto& valueRow = values[static_cast<std::size_t>(gear.part)];
      for (std::int64_t size = 1; size <= 4; ++size) {
        std::int64_t count = 0;
        // This counts the slots of at least this size: slot levels {3,1,0} give counts 2, 1, 1 and
        // 0 for sizes 1-4.
        for (std::int64_t s : gear.slotLevel) count += s >= size ? 1 : 0;
        slotRow[size] = std::max(slotRow[size], count);
      }
      double sum = 0.0;
      // Summing from size 4 down makes valueRow[s] the best total of the slot values for sizes s
      // through 4.
      for (std::size_t size = 4; size >= 1; --size) {
        sum += cell(gear, size);
        valueRow[size] = std::max(valueRow[size], sum);
      }
    }
    // Every candidate, whatever its part, gets a copy of all seven rows as they stand once it has
    // been counted.
    gear.slotRating.bestSlots = slots;
    gear.slotRating.bestSkillSV = values;
  }
}

Json BuildPreparation::toJson() const {
  using json_io::fromIdMap;
  using json_io::fromIntMap;
  auto gemJson = [](const GemPrepareData& g) { return g.toJson(); };
  auto gemListJson = [&](const std::vector<GemPrepareData>& list) {
    return json_io::fromList(list, gemJson);
  };

  // The keys are written in this fixed order, and bonusGear and bonusGearApart are left out.
  Json out = Json::object();
  out["build"] = build.toJson();
  out["tag"] = tag;
  out["algorithmVersion"] = algorithmVersion;
  out["gemConfigs"] = Json::array();
  out["conditions"] = conditions.toJson();
  out["dataset"] = dataset;
  out["cachedGearNames"] = fromIdMap(*cachedGearNames, [](const std::string& name) { return Json(name); });
  out["cachedUniqueDecors"] = fromIdMap(*cachedUniqueDecors, gemJson);
  out["cachedFlexibleDecors"] = fromIdMap(*cachedFlexibleDecors, gemListJson);
  out["cachedNormalDecors"] = fromIdMap(*cachedNormalDecors, gemListJson);
  out["setNeedNum"] = setNeedNum;
  out["maxResultNum"] = maxResultNum;
  out["gears"] = json_io::fromList(gears, [](const std::shared_ptr<GearData>& g) { return g->toJson(); });
  out["firstArmorIndex"] = firstArmorIndex;
  out["skillL1DecorMap"] = fromIdMap(*skillL1DecorMap, gemJson);
  out["skillL2DecorMap"] = fromIdMap(*skillL2DecorMap, gemListJson);
  out["decorComboMap"] = fromIdMap(*decorComboMap, [](const IdMap<std::vector<DecorCombo>>& inner) {
    return fromIdMap(inner, [](const std::vector<DecorCombo>& list) {
      return json_io::fromList(list, [](const DecorCombo& c) { return c.toJson(); });
    });
  });
  out["decorTemplateSecondSkills"] =
      fromIdMap(*decorTemplateSecondSkills, [](const IdMap<IdMap<std::int64_t>>& inner) {
        return fromIdMap(inner, [](const IdMap<std::int64_t>& m) { return fromIntMap(m); });
      });
  out["cachedSkillLv1GemSize"] = fromIntMap(*cachedSkillLv1GemSize);
  out["skillConditions"] = fromIdMap(skillConditions, [](const SkillCondition& s) { return s.toJson(); });
  out["skillConditionsPure"] = fromIntMap(skillConditionsPure);
  out["skillConditionsL2"] = fromIntMap(skillConditionsL2);
  out["skillIncreaseLevel"] = skillIncreaseLevel;
  out["gems"] = fromIdMap(gems, [](const GemNumberSelection& g) { return g.toJson(); });
  out["defaultGemNum"] = defaultGemNum;
  out["filteredL2OnlyGems"] = json_io::fromList(filteredL2OnlyGems, gemJson);
  out["gemL2TemplatesNumber"] = fromIntMap(gemL2TemplatesNumber);
  out["gemH2UsedSkillLevels"] = fromIntMap(gemH2UsedSkillLevels);
  out["emptySlotsWorthSp"] = emptySlotsWorthSp;
  out["skillSV"] = fromIdMap(*skillSV, [](double v) { return Json(v); });
  out["skillType"] = fromIntMap(*skillType);
  out["searchComplete"] = searchComplete;
  return out;
}
