#include "presets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <map>
#include <set>

using ordered_json = nlohmann::ordered_json;

namespace {

struct Wanted {
  std::int64_t skill;
  int level;
};

ordered_json preset(std::vector<Wanted> skills, int weaponType, std::vector<int> emptySlots, int max) {
  std::sort(skills.begin(), skills.end(), [](const Wanted& a, const Wanted& b) { return a.skill < b.skill; });
  ordered_json p;
  p["skill"] = ordered_json::array();
  for (const auto& s : skills) p["skill"].push_back({s.skill, s.level});
  p["weapon"] = {0, 0, weaponType};
  p["excludeArmor"] = ordered_json::array();
  p["excludeTalisman"] = ordered_json::array();
  p["excludeWeapon"] = ordered_json::array();
  p["lockGear"] = std::vector<int>(7, 0);
  p["decor"] = {0, 1, 0};
  emptySlots.resize(8, 0);
  p["emptyslot"] = emptySlots;
  p["sex"] = {0};
  p["hr"] = {0, 1, 2};
  p["max"] = max;
  return p;
}

// Per skill: the smallest decoration that carries it alone at level 1, 0 when none.
std::map<std::int64_t, int> smallestSingle(const World& w) {
  std::map<std::int64_t, int> out;
  for (const auto& d : w.decorations)
    if (d.skill[1] == 0 && d.level[0] == 1 && d.kind >= 0) {
      int& s = out[d.skill[0]];
      if (s == 0 || d.size < s) s = d.size;
    }
  return out;
}

std::set<std::int64_t> decorated(const World& w) {
  std::set<std::int64_t> out;
  for (const auto& d : w.decorations)
    for (auto s : d.skill)
      if (s) out.insert(s);
  return out;
}

// The highest level of a skill that any one build of gear alone can reach: the best piece per
// armour part, the best talisman and the best weapon, without decorations.
int bestGearLevel(const World& w, std::int64_t skill) {
  int part[5] = {0, 0, 0, 0, 0};
  for (const auto& a : w.armor)
    for (int k = 0; k < 7; ++k)
      if (a.skills[k] == skill) part[a.part] = std::max(part[a.part], static_cast<int>(a.levels[k]));
  int talisman = 0;
  for (const auto& t : w.talismans)
    for (int k = 0; k < 3; ++k)
      if (t.skill[k] == skill) talisman = std::max(talisman, t.level[k]);
  int weapon = 0;
  for (const auto& list : w.weapons)
    for (const auto& wp : list)
      for (int k = 0; k < 4; ++k)
        if (wp.skills[k] == skill) weapon = std::max(weapon, static_cast<int>(wp.levels[k]));
  return part[0] + part[1] + part[2] + part[3] + part[4] + talisman + weapon;
}

}  // namespace

std::string searchPresetsJson(const World& w) {
  const auto singles = smallestSingle(w);
  const auto withDecorations = decorated(w);
  std::vector<const Skill*> easy, equipment, weapon;
  for (const auto& s : w.skills) {
    if (s.category == kEquipment && singles.count(s.id) && singles.at(s.id) == 1) easy.push_back(&s);
    if (s.category == kEquipment && singles.count(s.id) && s.levels >= 3) equipment.push_back(&s);
    if (s.category == kWeaponSkill && singles.count(s.id)) weapon.push_back(&s);
  }
  // Fall back to any decorated equipment skill when few have size-1 decorations.
  for (const auto& [id, size] : singles)
    if (easy.size() < 3 && w.skill(id)->category == kEquipment && size > 1) easy.push_back(w.skill(id));

  ordered_json out;
  std::vector<Wanted> easyWanted;
  for (std::size_t i = 0; i < easy.size() && i < 3; ++i) easyWanted.push_back({easy[i]->id, 1});
  out["easy"] = preset(easyWanted, 0, {}, 100);
  // The same skills with the first plain weapon of kind 0 locked, so every result has a weapon row
  // (what pinning a weapon onto every card needs).
  out["easy-weapon"] = preset(easyWanted, 0, {}, 100);
  for (const Weapon& wp : w.weapons[0]) {
    if (wp.artian) continue;
    out["easy-weapon"]["weapon"] = {0, wp.id, 0};
    break;
  }

  std::vector<Wanted> medium;
  for (std::size_t i = 0; i < weapon.size() && i < 2; ++i) medium.push_back({weapon[i]->id, 1});
  for (std::size_t i = 0; medium.size() < 6 && i < equipment.size(); ++i)
    medium.push_back({equipment[i]->id, std::min(2, equipment[i]->levels)});
  out["medium"] = preset(medium, 0, {1}, 100);

  std::vector<Wanted> hard;
  for (std::size_t i = 0; hard.size() < 9 && i < equipment.size(); ++i)
    hard.push_back({equipment[equipment.size() - 1 - i]->id, equipment[equipment.size() - 1 - i]->levels});
  for (std::size_t i = 0; hard.size() < 9 && i < weapon.size(); ++i)
    hard.push_back({weapon[i]->id, weapon[i]->levels});
  out["hard"] = preset(hard, 0, {}, 100);

  // A decoration-less skill asked above the best level any gear gives, within its level count.
  Wanted impossible{0, 0};
  for (const auto& s : w.skills) {
    if (s.category != kEquipment || withDecorations.count(s.id)) continue;
    const int best = bestGearLevel(w, s.id);
    if (best + 1 <= s.levels) {
      impossible = {s.id, best + 1};
      break;
    }
  }
  out["infeasible"] = preset({impossible}, 0, {}, 100);
  out["large-limit"] = preset(medium, 0, {1}, 20000);
  return out.dump(2) + "\n";
}

std::string userFixtureJson(const World& w) {
  Rng rng = w.rng("user fixture");
  ordered_json data;
  ordered_json decors = ordered_json::array();
  for (std::size_t i = 0; i < w.decorations.size(); i += 3)
    decors.push_back({{"id", w.decorations[i].id}, {"num", static_cast<int>(rng.range(0, 5))}});
  ordered_json wikis = ordered_json::array();
  wikis.push_back("app://enddrawer/detail/skillcommondata?id=" + std::to_string(w.skills[0].id));
  wikis.push_back("app://enddrawer/detail/monsters?id=" + std::to_string(w.monsters[0].id));
  wikis.push_back("app://enddrawer/detail/itemdata?id=" + std::to_string(w.items[0].id));
  // Weapons of two types (one group, read from each type's table), armour, decorations and a
  // talisman of the collection (starred, but never listed with the wiki entries).
  for (int type : {0, 13}) {
    if (!w.weapons[type].empty())
      wikis.push_back("app://enddrawer/detail/weapons?id=" + std::to_string(w.weapons[type][0].id));
  }
  for (std::size_t i = 0; i < 3 && i * 7 < w.armor.size(); ++i)
    wikis.push_back("app://enddrawer/detail/armordata?id=" + std::to_string(w.armor[i * 7].id));
  for (std::size_t i = 0; i < 2 && i * 5 < w.decorations.size(); ++i)
    wikis.push_back("app://enddrawer/detail/accessorydata?id=" + std::to_string(w.decorations[i * 5].id));
  wikis.push_back("app://enddrawer/detail/skillcommondata?id=" + std::to_string(w.skills[1].id));
  wikis.push_back("app://sub/edit/talisman?id=5001");
  data["userBase"] = {{"decors", {{"decors", decors}}},
                      {"wikis", {{"wikis", wikis}}},
                      {"talismanStars", {{"stars", ordered_json::array()}}}};

  std::vector<const Skill*> pool;
  for (const auto& s : w.skills)
    if (s.category == kEquipment || s.category == kWeaponSkill) pool.push_back(&s);
  ordered_json talismans = ordered_json::array();
  for (int i = 0; i < 50; ++i) {
    ordered_json t;
    t["id"] = 5000 + i;
    t["userId"] = 1;
    ordered_json skills = ordered_json::array();
    const int count = static_cast<int>(rng.range(1, 3));
    for (int k = 0; k < 3; ++k) {
      const Skill* s = pool[rng.index(pool.size())];
      if (k < count)
        skills.push_back(
            {{"skillId", s->id}, {"level", std::min(s->levels, static_cast<int>(rng.range(1, 3)))}});
      else
        skills.push_back({{"skillId", 0}, {"level", 0}});
    }
    t["skills"] = skills;
    // Slots of both kinds: 0 none, 1..4 armour-kind sizes, 5..8 weapon-kind sizes plus 4; sizes
    // never rise from one slot to the next.
    std::vector<int> sizes;
    const int n = static_cast<int>(rng.range(0, 3));
    for (int k = 0; k < n; ++k) sizes.push_back(static_cast<int>(rng.range(1, 3)));
    std::sort(sizes.rbegin(), sizes.rend());
    ordered_json slots = ordered_json::array();
    for (int k = 0; k < 3; ++k) slots.push_back(k < n ? sizes[k] + (rng.chance(0.3) ? 4 : 0) : 0);
    t["slots"] = slots;
    t["sortId"] = 1000 * (50 - i);
    t["rarity"] = static_cast<int>(rng.range(4, 8));
    t["lastModifiedTime"] = 1700000000 + i;
    talismans.push_back(t);
  }
  data["userTalismans"] = {{"talismans", talismans}};
  data["userBuilds"] = {{"builds", ordered_json::array()}};
  return data.dump(2) + "\n";
}
