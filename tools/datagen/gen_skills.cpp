// Skills, skill levels, decorations and fixed talismans.
#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <tuple>

#include "describe.h"
#include "world.h"

namespace {

constexpr std::int64_t kSkillBase = 16777216;
constexpr std::int64_t kSkillLevelBase = 17825792;
constexpr std::int64_t kDecorationBase = 33554432;
constexpr std::int64_t kTalismanBase = 37748736;

struct FixedSkill {
  std::int64_t id;
  int category;
  int levels;
};

// Skills the program names by id (attack, affinity, element attacks, handicraft, defence,
// resistances, two weapon skills, and the skill whose set bonus needs 4 to 5 pieces).
std::vector<FixedSkill> fixedSkills() {
  std::vector<FixedSkill> out = {{kSkillBase, kEquipment, 5}, {6, kEquipment, 5}};
  for (int e = 1; e <= 9; ++e) out.push_back({kSkillBase + 4 + e, kEquipment, 3});
  out.push_back({16777230, kEquipment, 5});
  out.push_back({16777283, kEquipment, 7});
  for (std::int64_t id : {16777293, 16777294, 16777296, 16777295, 16777297})
    out.push_back({id, kEquipment, 3});
  out.push_back({16777312, kEquipment, 3});
  out.push_back({111, kEquipment, 5});
  out.push_back({16777362, kWeaponSkill, 3});
  out.push_back({16777407, kWeaponSkill, 3});
  return out;
}

int equipmentLevels(Rng& rng) {
  static const int levels[] = {1, 2, 3, 4, 5, 7};
  return levels[rng.weighted({10, 10, 35, 5, 30, 10})];
}

int decoRarity(Rng& rng, int size) {
  switch (size) {
    case 1:
      return static_cast<int>(rng.range(1, 3));
    case 2:
      return static_cast<int>(rng.range(3, 5));
    case 3:
      return static_cast<int>(rng.range(5, 7));
    default:
      return static_cast<int>(rng.range(8, 9));
  }
}

void addSkillTexts(World& w, Rng& rng, const Skill& s) {
  Phrase name;
  name.word(WordCat::Quality, s.word % 97).word(WordCat::Virtue, s.word);
  w.texts.add(textId("Skill", "NAME", s.id), Group::Data, TextKind::Name, name);
  w.texts.add(textId("Skill", "EXP", s.id), Group::Data, TextKind::Description, describe(w, rng));
  for (std::size_t i = 0; i < s.levelIds.size(); ++i) {
    Phrase lv;
    lv.word(WordCat::Virtue, s.word).number(s.levelValues[i]);
    w.texts.add(textId("SkillLv", "NAME", s.levelIds[i]), Group::Data, TextKind::Name, std::move(lv));
    w.texts.add(textId("SkillLv", "EXP", s.levelIds[i]), Group::Data, TextKind::Description,
                describe(w, rng, {.minWords = 4, .maxWords = 9}));
  }
}

}  // namespace

void generateSkills(World& w) {
  Rng rng = w.rng("skills");
  const Sizes& z = w.sizes;

  // ---- skills ----
  std::vector<FixedSkill> wanted = fixedSkills();
  std::set<std::int64_t> usedIds;
  for (const auto& f : wanted) usedIds.insert(f.id);
  int weapon = 0, equipment = 0;
  for (const auto& f : wanted) (f.category == kWeaponSkill ? weapon : equipment)++;
  const int seriesCount = z.seriesSkills, groupCount = z.groupSkills;
  const int weaponCount = std::max(weapon, z.weaponSkills);
  const int equipmentCount = std::max(equipment, z.skills - weaponCount - seriesCount - groupCount);
  std::vector<int> categories;
  categories.insert(categories.end(), weaponCount - weapon, kWeaponSkill);
  categories.insert(categories.end(), seriesCount, kSeries);
  categories.insert(categories.end(), groupCount, kGroup);
  categories.insert(categories.end(), equipmentCount - equipment, kEquipment);
  rng.shuffle(categories);
  std::int64_t n = 1;
  for (int category : categories) {
    while (usedIds.count(kSkillBase + n)) ++n;
    usedIds.insert(kSkillBase + n);
    wanted.push_back({kSkillBase + n, category, 0});
    ++n;
  }
  std::sort(wanted.begin(), wanted.end(),
            [](const FixedSkill& a, const FixedSkill& b) { return a.id < b.id; });

  std::int64_t levelId = kSkillLevelBase;
  int word = 0;
  for (const auto& f : wanted) {
    Skill s;
    s.id = f.id;
    s.category = f.category;
    switch (f.category) {
      case kEquipment:
        s.levels = f.levels ? f.levels : equipmentLevels(rng);
        break;
      case kWeaponSkill:
        s.levels = f.levels ? f.levels : static_cast<int>(rng.range(1, 5));
        break;
      case kSeries:
        s.levels = 2;
        break;
      default:
        s.levels = 1;
        break;
    }
    s.iconType = static_cast<int>(rng.range(1, 60));
    s.word = word++;
    s.weight = static_cast<int>(rng.weighted({40, 35, 25})) + 1;
    s.rarelyWanted = rng.chance(0.12);
    for (int lv = 0; lv < s.levels; ++lv) {
      s.levelIds.push_back(levelId++);
      // A series skill activates at 2 and 4 pieces, a group skill at 3.
      s.levelValues.push_back(f.category == kSeries ? 2 * (lv + 1) : f.category == kGroup ? 3 : lv + 1);
    }
    w.skills.push_back(std::move(s));
  }
  for (const auto& s : w.skills) addSkillTexts(w, rng, s);

  // ---- decorations ----
  // Per kind: a set of single-skill decorations (level 1 of a skill, and larger higher levels for
  // some skills) and about 30 % two-skill ones, so the counts match the size class exactly.
  Rng drng = w.rng("decorations");
  std::int64_t nextDeco = kDecorationBase;
  auto addDeco = [&](std::int64_t s0, int l0, std::int64_t s1, int l1, int size, int kind) {
    Decoration d;
    d.id = nextDeco++;
    d.skill[0] = s0;
    d.level[0] = l0;
    d.skill[1] = s1;
    d.level[1] = l1;
    d.size = size;
    d.kind = kind;
    d.rarity = decoRarity(drng, size);
    d.iconColor = static_cast<int>(drng.range(1, 20));
    d.price = static_cast<int>(d.rarity * 500 + drng.range(0, 9) * 100);
    d.index = 0;
    w.decorations.push_back(d);
  };
  int capLeft = z.decoSkillCap;
  for (int kind : {0, 1}) {
    const int target = kind == 0 ? z.decoKind0 : z.decoKind1;
    const int twoTarget = static_cast<int>(std::lround(target * 0.3));
    const int singleTarget = target - twoTarget;
    std::vector<const Skill*> pool;
    for (const auto& s : w.skills)
      if ((kind == 0) == (s.category == kWeaponSkill) && s.category != kSeries && s.category != kGroup)
        pool.push_back(&s);
    drng.shuffle(pool);
    if (z.decoSkillCap) {
      // Small set: few skills carried by decorations (kind 0 gets a quarter of the cap).
      const int share = kind == 0 ? z.decoSkillCap / 4 : capLeft;
      pool.resize(std::min<std::size_t>(pool.size(), share));
      capLeft -= static_cast<int>(pool.size());
    }
    // 15 % none, 55 % one, 30 % two or more.
    std::vector<int> plan(pool.size());
    for (auto& p : plan) p = z.decoSkillCap ? 1 : static_cast<int>(drng.weighted({15, 55, 30}));
    auto planned = [&] {
      int c = 0;
      for (int p : plan) c += p == 0 ? 0 : p == 1 ? 1 : p;
      return c;
    };
    // Adjust towards the single-decoration target: grow multi-level skills, then revive skills
    // without decorations (keeping some); shrink the other way round.
    for (int guard = 0; planned() != singleTarget && guard < 10000; ++guard) {
      const std::size_t i = drng.index(plan.size());
      if (planned() < singleTarget) {
        const int maxLevels = std::min(pool[i]->levels, 3);
        if (plan[i] == 0 && drng.chance(0.3))
          plan[i] = 1;
        else if (plan[i] >= 1 && plan[i] < maxLevels)
          plan[i] = plan[i] == 1 ? 2 : plan[i] + 1;
      } else if (plan[i] > 1) {
        --plan[i];
      } else if (plan[i] == 1 && drng.chance(0.2)) {
        plan[i] = 0;
      }
    }
    std::vector<const Skill*> carried;
    for (std::size_t i = 0; i < pool.size(); ++i) {
      if (plan[i] == 0) continue;
      const Skill& s = *pool[i];
      carried.push_back(&s);
      addDeco(s.id, 1, 0, 0, s.weight, kind);
      // Higher levels come in larger decorations; size 4 stays rare.
      for (int lv = 2; lv <= plan[i]; ++lv) {
        const int size = s.weight + lv - 1 <= 3 ? s.weight + lv - 1 : (drng.chance(0.25) ? 4 : 3);
        addDeco(s.id, lv, 0, 0, size, kind);
      }
    }
    // Two-skill decorations: size 3 (a few 4), main level 1-2, second skill level 1; the second
    // skill is often one that searches rarely ask for.
    std::vector<const Skill*> rare;
    for (const Skill* s : carried)
      if (s->rarelyWanted) rare.push_back(s);
    for (int i = 0; i < twoTarget && carried.size() >= 2; ++i) {
      const Skill* main = carried[drng.index(carried.size())];
      const Skill* second = main;
      for (int guard = 0; second == main && guard < 50; ++guard)
        second = (!rare.empty() && drng.chance(0.4)) ? rare[drng.index(rare.size())]
                                                     : carried[drng.index(carried.size())];
      if (second == main) continue;
      const int mainLevel = std::min(main->levels, static_cast<int>(drng.range(1, 2)));
      addDeco(main->id, mainLevel, second->id, 1, drng.chance(0.1) ? 4 : 3, kind);
    }
  }
  if (w.sizeClass != SizeClass::Small) {
    // One decoration of a type word the program does not know (kind -1).
    const Decoration& model = w.decorations[w.decorations.size() / 2];
    addDeco(model.skill[0], 1, 0, 0, 2, -1);
  }
  // List order within each slot size.
  for (int size = 1; size <= 4; ++size) {
    std::vector<Decoration*> ofSize;
    for (auto& d : w.decorations)
      if (d.size == size) ofSize.push_back(&d);
    drng.shuffle(ofSize);
    for (std::size_t i = 0; i < ofSize.size(); ++i) ofSize[i]->index = static_cast<int>(i);
  }
  std::map<std::tuple<std::int64_t, std::int64_t, int, int>, int> decorationNames;
  for (const auto& d : w.decorations) {
    const Skill* s0 = w.skill(d.skill[0]);
    Phrase name;
    name.word(WordCat::Virtue, s0->word);
    if (d.skill[1]) name.word(WordCat::Virtue, w.skill(d.skill[1])->word);
    // The jewel noun tells the size; another decoration of the same skills, size and level takes
    // a jewel noun of its own.
    const int repeat = decorationNames[{d.skill[0], d.skill[1], d.size, d.level[0]}]++;
    name.word(WordCat::Jewel, d.size - 1 + 4 * repeat).number(d.level[0]);
    w.texts.add(textId("Decor", "NAME", d.id), Group::Data, TextKind::Name, std::move(name));
  }

  // ---- fixed talismans ----
  Rng trng = w.rng("talismans");
  std::vector<const Skill*> equipSkills, weaponSkills;
  for (const auto& s : w.skills) {
    if (s.category == kEquipment) equipSkills.push_back(&s);
    if (s.category == kWeaponSkill) weaponSkills.push_back(&s);
  }
  int group = 1, groupLeft = 0;
  std::set<std::tuple<int, std::int64_t, int>> talismanNames;  // charm word, first skill, rank
  for (int i = 0; i < z.talismans; ++i) {
    Talisman t;
    t.id = kTalismanBase + 1 + i;
    const int count = static_cast<int>(trng.weighted({35, 45, 20})) + 1;
    std::set<std::int64_t> taken;
    for (int k = 0; k < count; ++k) {
      const bool weaponSkill = trng.chance(0.2) && !weaponSkills.empty();
      const auto& from = weaponSkill ? weaponSkills : equipSkills;
      const Skill* s = from[trng.index(from.size())];
      if (!taken.insert(s->id).second) continue;
      t.skill[taken.size() - 1] = s->id;
      t.level[taken.size() - 1] = std::min(s->levels, static_cast<int>(trng.range(1, 3)));
    }
    t.rarity = static_cast<int>(trng.weighted({5, 10, 15, 20, 20, 15, 10, 5})) + 1;
    t.price = trng.chance(0.15) ? 0 : static_cast<int>(trng.range(10, 200)) * 100;
    if (groupLeft == 0) {
      // Groups of 2 to 6 related talismans; some stand alone.
      groupLeft = trng.chance(0.3) ? 1 : static_cast<int>(trng.range(2, 6));
      ++group;
    }
    t.amuletType = group;
    --groupLeft;
    t.index = i;
    t.word = static_cast<int>(trng.range(0, 40));
    // A talisman named like an earlier one takes the next charm word.
    while (!talismanNames.insert({t.word, t.skill[0], t.rarity % 4}).second) ++t.word;
    w.talismans.push_back(t);
    Phrase name;
    name.word(WordCat::Charm, t.word).word(WordCat::Virtue, w.skill(t.skill[0])->word).rank(t.rarity % 4 + 1);
    w.texts.add(textId("Amulet", "NAME", t.id), Group::Data, TextKind::Name, std::move(name));
  }
}
