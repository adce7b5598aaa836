// The seeded small jobs of the gear-search oracle: a few skills, decorations and gear per part,
// with skill 111 at level 1 on armour pieces only. Shared by the oracle and the summary cross-check.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <random>
#include <vector>

#include "domain/buildsim/engine/search_fixture.h"

namespace oracle_job {

inline constexpr std::int64_t kOracleWeaponSkill = 1;
inline constexpr std::int64_t kBonusSkill = 111;
inline constexpr std::int64_t kUnwantedSkill = 9;

// ---- Seeded jobs ----

struct OracleJob {
  SearchJob job;
  std::vector<std::int64_t> wanted;
};

// With `bonusPieces`, some armour parts also have pieces with skill 111 and no wanted skill (with
// and without slots), which a build may need for the bonus alone; the rest of the job is the
// same as without.
inline OracleJob makeJob(std::uint32_t seed, bool bonusPieces = false) {
  std::mt19937 rng(seed);
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  OracleJob out;
  SearchJob& job = out.job;

  // One weapon skill, then armour-side skills; skill 111 is sometimes one of them.
  const int wantedCount = pick(4, 6);
  std::vector<std::int64_t> armourSkills;
  job.skill(kOracleWeaponSkill, 3);
  out.wanted.push_back(kOracleWeaponSkill);
  for (int i = 0; i < wantedCount - 1; ++i) {
    const std::int64_t id = (i == 0 && pick(0, 2) == 0) ? kBonusSkill : 2 + i;
    job.skill(id);
    armourSkills.push_back(id);
    out.wanted.push_back(id);
  }
  job.skill(kUnwantedSkill);
  if (std::find(armourSkills.begin(), armourSkills.end(), kBonusSkill) == armourSkills.end())
    job.skill(kBonusSkill);
  std::vector<std::int64_t> decoratedArmourSkills;
  for (std::int64_t s : armourSkills) {
    if (s != kBonusSkill) decoratedArmourSkills.push_back(s);
  }
  auto anyArmourSkill = [&] {
    return decoratedArmourSkills[static_cast<std::size_t>(
        pick(0, static_cast<int>(decoratedArmourSkills.size()) - 1))];
  };

  // Decorations: one or two for the weapon skill (weapon-kind), the rest for armour skills; one
  // of them carries two skills. A skill with a single decoration has it at level 1.
  struct Gem {
    std::int64_t size, s1, l1, s2, l2, kind;
  };
  std::vector<Gem> gems;
  const int decorCount = pick(8, 12);
  const int weaponGems = pick(1, 2);
  for (int i = 0; i < decorCount - 1; ++i) {
    if (i < weaponGems) {
      gems.push_back({pick(1, 3), kOracleWeaponSkill, pick(1, 2), 0, 0, SearchJob::kWeaponKind});
    } else {
      gems.push_back({pick(1, 3), anyArmourSkill(), pick(1, 2), 0, 0, SearchJob::kArmourKind});
    }
  }
  switch (pick(0, 2)) {
    case 0:  // a weapon skill with an armour-side skill, on a weapon-kind decoration
      gems.push_back({pick(1, 3), kOracleWeaponSkill, 1, anyArmourSkill(), 1, SearchJob::kWeaponKind});
      break;
    case 1:
      gems.push_back({pick(1, 3), anyArmourSkill(), 1, anyArmourSkill(), 1, SearchJob::kArmourKind});
      break;
    default:  // its second skill is wanted by nobody
      gems.push_back({pick(1, 3), anyArmourSkill(), pick(1, 2), kUnwantedSkill, 1, SearchJob::kArmourKind});
      break;
  }
  if (gems.back().s1 == gems.back().s2) gems.back().s2 = kUnwantedSkill;
  std::map<std::int64_t, int> carriers;
  for (const auto& g : gems) {
    ++carriers[g.s1];
    if (g.s2) ++carriers[g.s2];
  }
  for (auto& g : gems) {
    if (carriers[g.s1] == 1) g.l1 = 1;
    if (g.s2 && carriers[g.s2] == 1) g.l2 = 1;
  }
  for (std::size_t i = 0; i < gems.size(); ++i) {
    const auto& g = gems[i];
    const std::int64_t id = 1000 + static_cast<std::int64_t>(i);
    job.decor(id, g.size, g.s1, g.l1, g.s2, g.l2, g.kind);
    job.own(id, pick(0, 3));
  }

  auto slots = [&](int maxCount) {
    std::vector<std::int64_t> sizes;
    const int count = pick(0, maxCount);
    for (int i = 0; i < count; ++i) sizes.push_back(pick(0, 9) == 0 ? 4 : pick(1, 3));
    std::sort(sizes.begin(), sizes.end(), std::greater<>());
    sizes.resize(3, 0);
    return sizes;
  };
  auto armourSkillsOfPiece = [&] {
    std::vector<SkillCondition> skills;
    skills.emplace_back(
        armourSkills[static_cast<std::size_t>(pick(0, static_cast<int>(armourSkills.size()) - 1))],
        pick(1, 2));
    if (pick(0, 2) == 0) skills.emplace_back(anyArmourSkill(), 1);
    if (skills.size() == 2 && skills[0].skillId == skills[1].skillId) skills.pop_back();
    for (auto& s : skills) {
      if (s.skillId == kBonusSkill) s.level = 1;
    }
    if (pick(0, 3) == 0 && skills.front().skillId != kBonusSkill) skills.emplace_back(kBonusSkill, 1);
    return skills;
  };

  // Armour: per part one or two pieces with skills and two slot-only pieces of one layout, which
  // the preparation folds into a template.
  std::int64_t armourId = 2000;
  for (int part = 0; part < 5; ++part) {
    const int withSkills = pick(1, 2);
    for (int i = 0; i < withSkills; ++i) job.armour(armourId++, part, slots(3), armourSkillsOfPiece());
    auto layout = slots(3);
    if (layout[0] == 0 || layout[0] == 4) layout = {2, 1, 0};
    job.armour(armourId++, part, layout, {}, 10);
    job.armour(armourId++, part, layout, {}, 20);
  }
  // Talismans: game talismans with wanted skills, and two owned skill-less ones of one layout
  // (with a weapon-type slot half of the time).
  const int amulets = pick(1, 2);
  for (int i = 0; i < amulets; ++i) {
    std::vector<SkillCondition> skills{{anyArmourSkill(), pick(1, 2)}};
    if (pick(0, 1) == 0) skills.emplace_back(kOracleWeaponSkill, 1);
    job.amulet(3000 + i, skills);
  }
  const std::array<std::int64_t, 3> talismanSlots{pick(1, 2), pick(0, 1), 0};
  const std::array<std::int64_t, 3> talismanTypes{pick(0, 1), 0, 0};
  job.ownTalisman(51, {}, talismanSlots, talismanTypes);
  job.ownTalisman(52, {}, talismanSlots, talismanTypes);
  // Weapons: one or two with the weapon skill, and two slot-only ones of one layout.
  const int withSkill = pick(1, 2);
  for (int i = 0; i < withSkill; ++i) job.weapon(4000 + i, slots(2), {{kOracleWeaponSkill, pick(1, 2)}});
  auto weaponLayout = slots(3);
  if (weaponLayout[0] == 0 || weaponLayout[0] == 4) weaponLayout = {1, 0, 0};
  job.weapon(4100, weaponLayout);
  job.weapon(4101, weaponLayout);

  // Wanted levels, and up to two reserved empty slots.
  for (std::int64_t s : out.wanted) job.want(s, s == kBonusSkill ? pick(1, 2) : pick(1, 3));
  const int reservations = pick(0, 2);
  for (int i = 0; i < reservations; ++i) {
    const int cell = pick(0, 9) == 0 ? 3 : pick(0, 1);
    job.preset.emptyslot[static_cast<std::size_t>(pick(0, 1) * 4 + cell)] += 1;
  }

  if (bonusPieces) {
    // A generator of their own, so the job around them stays the same.
    std::mt19937 bonusRng(seed * 7919u + 17u);
    auto roll = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(bonusRng); };
    std::int64_t bonusId = 2500;
    for (int part = 0; part < 5; ++part) {
      if (roll(0, 2) == 0) continue;
      std::vector<std::int64_t> sizes;
      const int count = roll(0, 2);
      for (int i = 0; i < count; ++i) sizes.push_back(roll(1, 3));
      std::sort(sizes.begin(), sizes.end(), std::greater<>());
      sizes.resize(3, 0);
      std::vector<SkillCondition> skills{{kBonusSkill, roll(1, 2)}};
      if (roll(0, 2) == 0) skills.emplace_back(kUnwantedSkill, 1);
      job.armour(bonusId++, part, sizes, skills, 5);
    }
  }
  return out;
}

// Two shapes of a job more, each with pieces of skill 111 and no wanted skill (makeJob's
// bonusPieces), whose bonus the search must count as the found-build summary counts it.
enum class BonusShape {
  // Every wanted skill but skill 111 taken off the armour pieces: the wanted skills come from
  // talismans, weapons and decorations only (as the weapon skills no armour piece of the default
  // set carries), so the bonus lowers none of them; some such jobs have no build.
  kUnarmoured,
  // A game talisman with skill 111 and a wanted skill: its skill 111 counts towards no bonus.
  kTalisman,
};
inline OracleJob makeBonusJob(std::uint32_t seed, BonusShape shape) {
  OracleJob oracle = makeJob(seed, true);
  if (shape == BonusShape::kUnarmoured) {
    const std::vector<std::int64_t> wanted = oracle.wanted;
    oracle.job.changeArmour([&](WorkerArmorRow& row) {
      for (SkillCondition& skill : row.skills) {
        const bool isWanted = std::find(wanted.begin(), wanted.end(), skill.skillId) != wanted.end();
        if (isWanted && skill.skillId != kBonusSkill) skill = SkillCondition();
      }
    });
  } else {
    std::int64_t skill = kUnwantedSkill;
    for (const std::int64_t id : oracle.wanted) {
      if (id != kBonusSkill && id != kOracleWeaponSkill) skill = id;
    }
    oracle.job.amulet(3950, {{kBonusSkill, 2}, {skill, 1}});
  }
  return oracle;
}

}  // namespace oracle_job
