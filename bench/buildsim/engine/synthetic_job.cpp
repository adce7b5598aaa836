/*
 * Builds a whole synthetic worker cache from one seeded generator, then jobs over it.
 * makeSyntheticCache draws skills, decorations, armour, talismans and weapons in that order, so
 * one seed and one size always give the same tables. While the decorations are made, it derives
 * the per-skill start-up caches from them: the smallest decoration value, the smallest level-1
 * decoration size, and the split into skills with one decoration and skills with several.
 * makeSyntheticJob only reads the finished cache's skill table.
 */
#include "synthetic_job.h"

#include <algorithm>
#include <random>

#include "base/buildsim/records/slot_layouts.h"

namespace {

// Each kind's ids count up from its own base.
constexpr std::int64_t kSkillBase = 1;
constexpr std::int64_t kDecorBase = 33554432;
constexpr std::int64_t kAmuletBase = 37748736;
constexpr std::int64_t kArmourBase = 41943040;

// Always three sizes, largest first, with unused slots left at 0: for example two drawn sizes 1
// and 3 give {3, 1, 0}. maxSlots must not exceed 3, or the loop writes past the vector.
std::vector<std::int64_t> slotsOf(std::mt19937& rng, int maxSlots, int maxSize) {
  std::vector<std::int64_t> sizes(3, 0);
  const int count = std::uniform_int_distribution<int>(0, maxSlots)(rng);
  for (int i = 0; i < count; ++i) sizes[i] = std::uniform_int_distribution<int>(1, maxSize)(rng);
  std::sort(sizes.begin(), sizes.end(), std::greater<>());
  return sizes;
}

}  // namespace

WorkerCache makeSyntheticCache(const SyntheticSize& size, std::uint32_t seed) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };

  IdMap<WorkerSkillRow> skills;
  IdMap<std::int64_t> skillType;
  IdMap<std::string> names;
  std::vector<std::int64_t> armourSkills;
  std::vector<std::int64_t> weaponSkills;
  for (int i = 0; i < size.skills; ++i) {
    const std::int64_t id = kSkillBase + i;
    // The first size.weaponSkills ids are weapon skills (type 3). The rest are armour skills (type
    // 0). Both pools must be non-empty, because the draws below pick an index in 0..size-1.
    const bool weapon = i < size.weaponSkills;
    skills.insert_or_assign(id, WorkerSkillRow{id, pick(1, 5), 100.0});
    skillType.insert_or_assign(id, weapon ? 3 : 0);
    (weapon ? weaponSkills : armourSkills).push_back(id);
    names.insert_or_assign(id, "skill " + std::to_string(id));
  }

  IdMap<WorkerDecorRow> decors;
  IdMap<double> skillSV;
  IdMap<std::int64_t> lv1Size;
  DecorListMap byskill;
  for (const auto& [id, row] : skills) skillSV.insert_or_assign(id, 100.0);
  for (int i = 0; i < size.decorations; ++i) {
    const std::int64_t id = kDecorBase + i;
    // One decoration in three draws its skills from the weapon pool.
    const bool weapon = i % 3 == 0;
    const auto& pool = weapon ? weaponSkills : armourSkills;
    WorkerDecorRow row{id,         pick(1, 12), pick(1, 4), pool[pick(0, static_cast<int>(pool.size()) - 1)],
                       pick(1, 3), 0,           0};
    // About three in ten get a second skill at level 1. A draw equal to the first skill is dropped
    // to 0, so the decoration stays single-skilled.
    if (pick(0, 9) < 3) {
      row.skillId2 = pool[pick(0, static_cast<int>(pool.size()) - 1)];
      if (row.skillId2 == row.skillId1) row.skillId2 = 0;
      row.skillLevel2 = row.skillId2 ? 1 : 0;
    }
    decors.insert_or_assign(id, row);
    names.insert_or_assign(id, "decoration " + std::to_string(id));
    GemPrepareData gem{id,           row.size,        row.skillId1,   row.skillLevel1,
                       row.skillId2, row.skillLevel2, weapon ? 0 : 1, names.at(id)};
    // The value is spread over all levels the decoration gives: levels 2 and 1 give 1/3 to both of
    // its skills.
    const double value = 1.0 / static_cast<double>(row.skillLevel1 + row.skillLevel2);
    for (auto [skill, level] :
         {std::pair{row.skillId1, row.skillLevel1}, std::pair{row.skillId2, row.skillLevel2}}) {
      if (skill == 0) continue;
      // Every skill starts at 100 from the loop above, so a skill keeps 100 only if no decoration
      // gives it.
      skillSV[skill] = std::min(skillSV[skill], value);
      // 99 stands for "no level-1 decoration seen yet". The smallest size wins.
      if (level == 1) lv1Size[skill] = std::min(lv1Size.count(skill) ? lv1Size[skill] : 99, row.size);
      byskill[skill].push_back(gem);
    }
  }
  DecorMap unique;
  DecorListMap normal;
  for (const auto& [skill, list] : byskill) {
    // A skill with exactly one decoration goes to the unique map. Skills with no decoration appear
    // in neither map.
    if (list.size() == 1) {
      unique.insert_or_assign(skill, list.front());
    } else {
      normal.insert_or_assign(skill, list);
    }
  }
  // Copies the derived value back into the skill rows, after every decoration has had its say.
  for (auto it = skills.begin(); it != skills.end(); ++it) it.value().skillSv = skillSV.at(it->first);

  IdMap<WorkerArmorRow> armour;
  for (int i = 0; i < size.armourPieces; ++i) {
    const std::int64_t id = kArmourBase + i;
    WorkerArmorRow row{id,
                       i % 5,
                       pick(1, 12),
                       pick(10, 140),
                       {pick(-3, 3), pick(-3, 3), pick(-3, 3), pick(-3, 3), pick(-3, 3)},
                       slotsOf(rng, 3, 4),
                       std::vector<SkillCondition>(7)};
    // One to three armour skills fill entries 2 to 4 of the seven. A repeated draw just adds
    // another entry.
    const int own = pick(1, 3);
    for (int s = 0; s < own; ++s) {
      row.skills[2 + s] =
          SkillCondition(armourSkills[pick(0, static_cast<int>(armourSkills.size()) - 1)], pick(1, 3));
    }
    // One piece in ten also gets a fixed condition in entry 6.
    if (pick(0, 9) == 0) row.skills[6] = SkillCondition(111, 1);
    armour.insert_or_assign(id, row);
    names.insert_or_assign(id, "armour " + std::to_string(id));
  }

  IdMap<WorkerAmuletRow> amulets;
  for (int i = 0; i < size.talismans; ++i) {
    const std::int64_t id = kAmuletBase + i;
    WorkerAmuletRow row{id, pick(1, 12), std::vector<SkillCondition>(3)};
    const int count = pick(1, 3);
    for (int s = 0; s < count; ++s) {
      // About one talisman skill in five comes from the weapon pool.
      const bool weapon = pick(0, 4) == 0;
      const auto& pool = weapon ? weaponSkills : armourSkills;
      row.skills[s] = SkillCondition(pool[pick(0, static_cast<int>(pool.size()) - 1)], pick(1, 3));
    }
    amulets.insert_or_assign(id, row);
    names.insert_or_assign(id, "talisman " + std::to_string(id));
  }

  IdMap<WorkerWeaponRow> weapons;
  for (int type = 0; type < 14; ++type) {
    for (int i = 0; i < size.weaponsPerType; ++i) {
      // The type sits above bit 20, so each type has its own id block while weaponsPerType stays
      // under 1 << 20.
      const std::int64_t id = (static_cast<std::int64_t>(48 + type) << 20) + i;
      WorkerWeaponRow row{id, type, pick(1, 12), 0, slotsOf(rng, 3, 3), std::vector<SkillCondition>(4)};
      const int count = pick(0, 2);
      for (int s = 0; s < count; ++s) {
        row.skills[s] =
            SkillCondition(weaponSkills[pick(0, static_cast<int>(weaponSkills.size()) - 1)], pick(1, 3));
      }
      weapons.insert_or_assign(id, row);
      names.insert_or_assign(id, "weapon " + std::to_string(id));
    }
  }

  WorkerCache wc;
  wc.cachedSkillLv1GemSize = makeShared(std::move(lv1Size));
  wc.cachedArmorSlotCombos = makeShared(slotLayoutKeys());
  wc.cachedWeaponSlotCombos = makeShared(slotLayoutKeys());
  wc.cachedSkillSV = makeShared(std::move(skillSV));
  wc.cachedSkillType = makeShared(std::move(skillType));
  wc.cachedUniqueDecors = makeShared(std::move(unique));
  wc.cachedNormalDecors = makeShared(std::move(normal));
  wc.skillTable = makeShared(std::move(skills));
  wc.decorTable = makeShared(std::move(decors));
  wc.armorTable = makeShared(std::move(armour));
  wc.amuletTable = makeShared(std::move(amulets));
  wc.weaponTable = makeShared(std::move(weapons));
  wc.cachedGearNames = makeShared(std::move(names));
  return wc;
}

WorkerLoad makeSyntheticJob(const WorkerCache& cache, int wantedSkills, std::uint32_t seed) {
  std::mt19937 rng(seed);
  ConditionData conditions;
  conditions.hunterRankConditions = SharedList<std::int64_t>{0, 1, 2};
  conditions.lockedGearConditions = SharedList<std::int64_t>{0, 0, 0, 0, 0, 0, 0};
  std::vector<std::int64_t> ids;
  for (const auto& [id, row] : *cache.skillTable) ids.push_back(id);
  std::shuffle(ids.begin(), ids.end(), rng);
  // wantedSkills is capped at the number of skills. Each pick gets a level from 1 to 3, and since
  // the shuffle covers both pools, some picks may be weapon skills.
  for (int i = 0; i < wantedSkills && i < static_cast<int>(ids.size()); ++i) {
    conditions.skillConditions.push_back(
        std::make_shared<SkillCondition>(ids[i], std::uniform_int_distribution<int>(1, 3)(rng)));
  }
  WorkerUserSettings settings(conditions, {1, 1, 1, 1}, {}, {}, {});
  return WorkerLoad(cache, settings);
}
