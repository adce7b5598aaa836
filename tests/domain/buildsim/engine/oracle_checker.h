// The gear-search oracle's exact checker, which shares no code with the search or the solver:
// whether a set of gears can be completed with decorations into a valid build (every copy of a
// decoration the job allows in a slot of its kind at least its size, the reserved empty slots
// kept free, every wanted level met, skill 111's bonus counted as the found-build summary counts
// it), and whether a found build is valid.
//
// It also enumerates the choices of gear the way a player could choose them: per part none or one
// of the gear the job's conditions allow (locks, exclusions, rank tiers, the weapon condition),
// read from the job's game tables, not from the search's preparation. So armour pieces with no
// wanted skill are choices of their own, with the slots and the skill 111 levels they carry.
#pragma once

#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "base/buildsim/records/gear_build.h"
#include "base/buildsim/records/slot_layouts.h"
#include "domain/buildsim/engine/worker_load.h"

namespace oracle_checker {

inline constexpr std::int64_t kBonusSkill = 111;

inline std::int64_t rankTier(std::int64_t rarity) {
  return rarity < 4 ? 0 : rarity < 8 ? 1 : 2;
}

struct RealGem {
  std::int64_t id, size, kind, owned;
  std::vector<std::int64_t> levels;  // by wanted index
  std::int64_t s1, l1, s2, l2;
};

struct Checker {
  std::vector<std::int64_t> wantedIds;
  std::vector<std::int64_t> wantedLevels;
  std::vector<RealGem> gems;
  // [kind][size]: reserved empty slots; kind 0 weapon-type, 1 armour-type.
  std::array<std::array<int, 5>, 2> reserved{};
  // Per wanted skill: slots one level costs at best, and whether it is a weapon skill.
  std::vector<double> wantedValue;
  std::vector<bool> weaponSkill;

  // The decorations are every decoration that carries a skill (the job's decoration caches), with
  // the copies the job's decoration rule allows.
  explicit Checker(const WorkerLoad& load) {
    const ConditionData& conditions = load.settings.conditions;
    for (const auto& c : conditions.skillConditions) {
      const auto known = std::find(wantedIds.begin(), wantedIds.end(), c->skillId);
      if (known == wantedIds.end()) {
        wantedIds.push_back(c->skillId);
        wantedLevels.push_back(c->level);
      } else {
        auto& level = wantedLevels[static_cast<std::size_t>(known - wantedIds.begin())];
        level = std::max(level, c->level);
      }
    }
    std::vector<GemPrepareData> all;
    auto add = [&](const GemPrepareData& g) {
      const bool known =
          std::any_of(all.begin(), all.end(), [&](const auto& o) { return o.gemId == g.gemId; });
      if (!known) all.push_back(g);
    };
    for (const auto& [skill, gem] : *load.wc.cachedUniqueDecors) add(gem);
    for (const auto& [skill, list] : *load.wc.cachedNormalDecors) {
      for (const auto& gem : list) add(gem);
    }
    std::sort(all.begin(), all.end(), [](const auto& a, const auto& b) { return a.gemId < b.gemId; });
    for (const auto& g : all) {
      RealGem r{g.gemId,
                g.gemSize,
                g.decorType,
                allowed(load, g.gemId),
                std::vector<std::int64_t>(wantedIds.size(), 0),
                g.skillId1,
                g.skillLevel1,
                g.skillId2,
                g.skillLevel2};
      for (std::size_t i = 0; i < wantedIds.size(); ++i) {
        if (g.skillId1 == wantedIds[i]) r.levels[i] += g.skillLevel1;
        if (g.skillId2 == wantedIds[i]) r.levels[i] += g.skillLevel2;
      }
      gems.push_back(r);
    }
    const auto& empty = conditions.emptySlotsConditions;
    for (std::size_t size = 1; size <= 4; ++size) {
      reserved[1][size] = static_cast<int>(empty.at(size - 1));
      reserved[0][size] = static_cast<int>(empty.at(size + 3));
    }
    const auto& types = *load.wc.cachedSkillType;
    for (std::int64_t id : wantedIds) {
      double value = 100.0;
      for (const auto& g : all) {
        if (g.skillId1 == id || g.skillId2 == id)
          value = std::min(value, 1.0 / static_cast<double>(g.skillLevel1 + g.skillLevel2));
      }
      wantedValue.push_back(value);
      const auto type = types.find(id);
      weaponSkill.push_back(type != types.end() && type->second == 3);
    }
  }

  // The copies of a decoration the job allows: none at all, every one unlimited (999), or the
  // owned counts (a decoration the user set no count for: 999 or none); a decoration of a rank
  // tier the conditions leave out, none.
  static std::int64_t allowed(const WorkerLoad& load, std::int64_t id) {
    const ConditionData& conditions = load.settings.conditions;
    const auto& rule = conditions.gemConditions;
    if (rule.at(0) == 1) return 0;
    std::int64_t count = 0;
    if (rule.at(1) != 0) {
      count = 999;
    } else {
      const auto owned = load.settings.userDecors.find(id);
      if (owned == load.settings.userDecors.end()) return rule.at(2) == 0 ? 999 : 0;
      count = owned->second;
    }
    const auto row = load.wc.decorTable->find(id);
    if (row == load.wc.decorTable->end()) return rule.at(1) != 0 ? 0 : count;
    const auto& tiers = conditions.hunterRankConditions;
    switch (rankTier(row->second.rarity)) {
      case 0:
        return count;
      case 1:
        return tiers.contains(1) || tiers.contains(2) ? count : 0;
      default:
        return tiers.contains(2) ? count : 0;
    }
  }

  // The skill value still required of each kind [weapon skills, others].
  std::array<double, 2> requiredValues(const std::vector<const GearData*>& gears) const {
    const auto need = needsOf(gears);
    std::array<double, 2> required{0.0, 0.0};
    for (std::size_t i = 0; i < need.size(); ++i)
      required[weaponSkill[i] ? 0 : 1] += wantedValue[i] * static_cast<double>(need[i]);
    return required;
  }

  // The decoration phases' capacity tests on a complete choice: the slots of each kind must reach
  // the skill value still required of that kind (reserved slots of sizes 1-3 included).
  bool passesCapacityTests(const std::vector<const GearData*>& gears) const {
    const auto slots = slotsOf(gears);
    std::array<double, 2> required = requiredValues(gears);
    std::array<double, 2> have{0.0, 0.0};
    for (std::size_t kind = 0; kind < 2; ++kind) {
      for (std::size_t size = 1; size <= 4; ++size) {
        have[kind] += slots[kind][size];
        if (size <= 3) required[kind] += reserved[kind][size];
      }
    }
    return have[0] >= required[0] && have[1] >= required[1];
  }

  // Missing levels of a set of gears, with the 111 rule of the found-build summary: four or more
  // armour pieces carrying skill 111 (one each, whatever their level; the talisman and the weapon
  // do not count) lower the need of every other wanted skill an armour piece carries.
  std::vector<std::int64_t> needsOf(const std::vector<const GearData*>& gears) const {
    std::vector<std::int64_t> have(wantedIds.size(), 0);
    std::vector<bool> onArmour(wantedIds.size(), false);
    std::int64_t bonusPieces = 0;
    for (const GearData* g : gears) {
      for (const auto& [s, level] : g->skills) {
        if (s == kBonusSkill && g->part < 5) ++bonusPieces;
        for (std::size_t i = 0; i < wantedIds.size(); ++i) {
          if (wantedIds[i] != s) continue;
          have[i] += level;
          if (g->part < 5) onArmour[i] = true;
        }
      }
    }
    const std::int64_t bonus = bonusPieces >= 4 ? bonusPieces - 3 : 0;
    std::vector<std::int64_t> need(wantedIds.size());
    for (std::size_t i = 0; i < need.size(); ++i) {
      const bool takesBonus = onArmour[i] && wantedIds[i] != kBonusSkill;
      need[i] = std::max<std::int64_t>(wantedLevels[i] - have[i] - (takesBonus ? bonus : 0), 0);
    }
    return need;
  }

  static std::array<std::array<int, 5>, 2> slotsOf(const std::vector<const GearData*>& gears) {
    std::array<std::array<int, 5>, 2> slots{};
    for (const GearData* g : gears) {
      for (std::size_t j = 0; j < 3; ++j) {
        const auto size = g->slotLevel[j];
        if (size < 1 || size > 4) continue;
        const bool weaponType = g->part == 6 || (g->part == 5 && g->slotType[j] == 1);
        ++slots[weaponType ? 0 : 1][static_cast<std::size_t>(size)];
      }
    }
    return slots;
  }

  // Whether decorations of these sizes and the reservations fit the slots of one kind. With
  // `noSize4Decor`, within the solver's limits: decorations may not use size-4 slots.
  bool fitsKind(const std::array<int, 5>& decor, const std::array<int, 5>& reserve,
                const std::array<int, 5>& slots, bool noSize4Decor) const {
    std::array<int, 5> items{};
    std::array<int, 5> free = slots;
    if (noSize4Decor) {
      // As the search holds them: each reservation, smallest first, takes the smallest free slot
      // that fits it; decorations then never take a size-4 slot.
      for (std::size_t size = 1; size <= 4; ++size) {
        for (int r = 0; r < reserve[size]; ++r) {
          std::size_t slot = size;
          while (slot <= 4 && free[slot] == 0) ++slot;
          if (slot > 4) return false;
          --free[slot];
        }
      }
      free[4] = 0;
      for (std::size_t s = 1; s <= 3; ++s) items[s] = decor[s];
    } else {
      for (std::size_t s = 1; s <= 4; ++s) items[s] = decor[s] + reserve[s];
    }
    int demand = 0;
    int supply = 0;
    for (int t = 4; t >= 1; --t) {
      demand += items[static_cast<std::size_t>(t)];
      supply += free[static_cast<std::size_t>(t)];
      if (demand > supply) return false;
    }
    return true;
  }

  // The solver's view of a decoration that is the only one of a skill still missing: it is
  // placed for that skill alone, its second skill not counted.
  Checker uniqueSecondSkillsIgnored(const std::vector<std::int64_t>& need) const {
    Checker limited = *this;
    for (std::size_t i = 0; i < need.size(); ++i) {
      if (need[i] <= 0) continue;
      int carriers = 0;
      for (const auto& g : gems) carriers += (g.s1 == wantedIds[i] || g.s2 == wantedIds[i]) ? 1 : 0;
      if (carriers != 1) continue;
      for (auto& g : limited.gems) {
        if (g.s1 != wantedIds[i] && g.s2 != wantedIds[i]) continue;
        for (std::size_t j = 0; j < need.size(); ++j) {
          if (j != i) g.levels[j] = 0;
        }
      }
    }
    return limited;
  }

  // Whether decorations the owner has can give `need` in `slots` with the reservations free.
  bool completable(std::vector<std::int64_t> need, const std::array<std::array<int, 5>, 2>& slots,
                   bool noSize4Decor = false) const {
    for (std::size_t i = 0; i < need.size(); ++i) {
      if (need[i] <= 0) continue;
      bool any = false;
      for (const auto& g : gems) any = any || (g.levels[i] > 0 && g.owned > 0);
      if (!any) return false;
    }
    std::array<std::array<int, 5>, 2> decor{};
    std::vector<const RealGem*> useful;
    for (const auto& g : gems) {
      bool helps = false;
      for (std::size_t i = 0; i < need.size(); ++i) helps = helps || (need[i] > 0 && g.levels[i] > 0);
      if (helps && g.owned > 0 && (g.kind == 0 || g.kind == 1) && g.size >= 1 && g.size <= 4)
        useful.push_back(&g);
    }
    std::function<bool(std::size_t)> walk = [&](std::size_t k) -> bool {
      bool met = true;
      for (auto n : need) met = met && n <= 0;
      if (met) {
        return fitsKind(decor[0], reserved[0], slots[0], noSize4Decor) &&
               fitsKind(decor[1], reserved[1], slots[1], noSize4Decor);
      }
      if (k == useful.size()) return false;
      const RealGem& g = *useful[k];
      std::int64_t most = 0;
      for (std::size_t i = 0; i < need.size(); ++i) {
        if (need[i] > 0 && g.levels[i] > 0) most = std::max(most, (need[i] + g.levels[i] - 1) / g.levels[i]);
      }
      most = std::min(most, g.owned);
      auto& cell = decor[static_cast<std::size_t>(g.kind)][static_cast<std::size_t>(g.size)];
      for (std::int64_t c = most; c >= 0; --c) {
        cell += static_cast<int>(c);
        for (std::size_t i = 0; i < need.size(); ++i) need[i] -= c * g.levels[i];
        const bool fits =
            fitsKind(decor[static_cast<std::size_t>(g.kind)], reserved[static_cast<std::size_t>(g.kind)],
                     slots[static_cast<std::size_t>(g.kind)], noSize4Decor);
        const bool found = fits && walk(k + 1);
        for (std::size_t i = 0; i < need.size(); ++i) need[i] += c * g.levels[i];
        cell -= static_cast<int>(c);
        if (found) return true;
      }
      return false;
    };
    return walk(0);
  }

  bool completable(const std::vector<const GearData*>& gears) const {
    return completable(needsOf(gears), slotsOf(gears));
  }

  // Whether a found build's gears and decorations form a valid build: the decorations (templates
  // resolved to a two-skill decoration giving that skill at that level) within the allowed counts,
  // each in a slot of its kind at least its size, the reservations held free, every wanted level
  // met. Empty text when valid.
  std::string validate(const GearBuild& build) const {
    std::vector<const GearData*> gears;
    for (const auto& g : build.gears) {
      if (g) gears.push_back(g.get());
    }
    auto need = needsOf(gears);
    const auto slots = slotsOf(gears);
    std::map<std::int64_t, std::int64_t> left;
    for (const auto& g : gems) left[g.id] = g.owned;
    std::array<std::array<int, 5>, 2> decor{};
    for (const auto& [id, count] : build.gems) {
      for (std::int64_t c = 0; c < count; ++c) {
        const RealGem* real = nullptr;
        if (id > 0) {
          for (const auto& g : gems) {
            if (g.id == id) real = &g;
          }
        } else {
          const std::int64_t skill = (-id) / 10;
          const std::int64_t level = (-id) % 10;
          for (const auto& g : gems) {
            const bool match = (g.s1 == skill && g.l1 == level && g.s2 != 0) ||
                               (g.s2 == skill && g.l2 == level && g.s1 != 0);
            if (match && left[g.id] > 0) {
              real = &g;
              break;
            }
          }
        }
        if (!real) return "decoration " + std::to_string(id) + " cannot be resolved with a copy left";
        if (left[real->id]-- <= 0) return "more copies of " + std::to_string(real->id) + " than allowed";
        ++decor[static_cast<std::size_t>(real->kind)][static_cast<std::size_t>(real->size)];
        for (std::size_t i = 0; i < need.size(); ++i) need[i] -= real->levels[i];
      }
    }
    for (std::size_t i = 0; i < need.size(); ++i) {
      if (need[i] > 0)
        return "skill " + std::to_string(wantedIds[i]) + " short by " + std::to_string(need[i]);
    }
    for (std::size_t kind = 0; kind < 2; ++kind) {
      if (!fitsKind(decor[kind], reserved[kind], slots[kind], false)) {
        return std::string(kind == 0 ? "weapon" : "armour") + "-type slots over-full";
      }
    }
    return "";
  }
};

// ---- The choices a player has ----

// Choices of at most one option per part, numbered in mixed radix: per part an option index, 0
// for none, the first part the lowest digit.
struct ChoiceDigits {
  std::array<std::size_t, 7> radix{};
  std::size_t count = 1;

  // Parts with `sizes[p]` options each.
  void setSizes(const std::array<std::size_t, 7>& sizes) {
    count = 1;
    for (std::size_t p = 0; p < 7; ++p) {
      radix[p] = sizes[p] + 1;
      count *= radix[p];
    }
  }
  // Choice code -> per part an option index, 0 for none.
  std::array<std::size_t, 7> decode(std::size_t code) const {
    std::array<std::size_t, 7> pick{};
    for (std::size_t p = 0; p < 7; ++p) {
      pick[p] = code % radix[p];
      code /= radix[p];
    }
    return pick;
  }
};

// Per part, the gear the conditions allow, one record per kind of gear: gears that give the same
// levels of the wanted skills and of skill 111 and have the same slots (sizes and kinds) are one
// choice. Locked gear (and a template weapon) is in every choice.
struct PlayerChoices : ChoiceDigits {
  std::array<std::vector<std::shared_ptr<GearData>>, 7> options;
  std::vector<std::shared_ptr<GearData>> fixed;

  explicit PlayerChoices(const WorkerLoad& load) : wanted_(wantedOf(load)) {
    const ConditionData& c = load.settings.conditions;
    for (const auto& s : c.skillConditions) {
      if (s->level == 0) wanted0_.push_back(s->skillId);
    }
    const auto& wc = load.wc;
    auto lockedAt = [&](std::size_t part) {
      return part < c.lockedGearConditions.size() ? c.lockedGearConditions.at(part) : std::int64_t{0};
    };
    auto tierAllowed = [&](std::int64_t rarity) { return c.hunterRankConditions.contains(rankTier(rarity)); };
    for (const auto& [id, row] : *wc.armorTable) {
      if (row.part < 0 || row.part > 4) continue;
      const std::int64_t locked = lockedAt(static_cast<std::size_t>(row.part));
      if ((locked != 0 && locked != id) || !tierAllowed(row.rarity) || rejected(row.skills)) continue;
      if (locked == 0 && c.excludedArmorConditions.contains(id)) continue;
      auto gear = record(id, row.part, row.skills, row.slots, {0, 0, 0});
      locked != 0 ? fixed.push_back(gear) : offer(gear);
    }
    const std::int64_t lockedTalisman = lockedAt(5);
    for (const auto& [id, row] : *wc.amuletTable) {
      if ((lockedTalisman != 0 && lockedTalisman != id) || !tierAllowed(row.rarity) || rejected(row.skills))
        continue;
      if (lockedTalisman == 0 && c.excludedCharmConditions.contains(id)) continue;
      auto gear = record(id, 5, row.skills, {}, {0, 0, 0});
      lockedTalisman != 0 ? fixed.push_back(gear) : offer(gear);
    }
    for (const auto& t : load.settings.userTalismans) {
      if ((lockedTalisman != 0 && lockedTalisman != -t.id) || rejected(t.skills)) continue;
      if (lockedTalisman == 0 && c.excludedCharmConditions.contains(-t.id)) continue;
      auto gear = record(t.id, 5, t.skills, {t.slots.begin(), t.slots.end()}, t.slotType);
      gear->custom = true;
      gear->userId = t.id;
      lockedTalisman != 0 ? fixed.push_back(gear) : offer(gear);
    }
    const auto& weapon = c.weaponCondition;
    if (weapon.at(0) == 0) {
      for (const auto& [id, row] : *wc.weaponTable) {
        const bool isLocked = weapon.at(1) >= 1;
        if (isLocked ? id != weapon.at(1) : row.weaponType != weapon.at(2)) continue;
        if (!tierAllowed(row.rarity) || rejected(row.skills)) continue;
        if (!isLocked && c.excludedWeaponConditions.contains(id)) continue;
        auto gear = record(id, 6, row.skills, row.slots, {1, 1, 1});
        isLocked ? fixed.push_back(gear) : offer(gear);
      }
    } else if (weapon.at(0) == 1) {
      const auto& layouts = *wc.cachedWeaponSlotCombos;
      const std::int64_t index = weapon.at(2);
      if (index >= 0 && index < static_cast<std::int64_t>(layouts.size())) {
        const auto sizes = slotSizes(layouts[static_cast<std::size_t>(index)]);
        if (sizes[0] + sizes[1] + sizes[2] > 0) {
          fixed.push_back(record(-1, 6, {}, {sizes.begin(), sizes.end()}, {1, 1, 1}));
        }
      }
    }
    std::array<std::size_t, 7> sizes{};
    for (std::size_t p = 0; p < 7; ++p) sizes[p] = options[p].size();
    setSizes(sizes);
  }

  // The gears of a choice, the fixed ones first.
  std::vector<const GearData*> gearsOf(std::size_t code) const {
    std::vector<const GearData*> gears;
    for (const auto& g : fixed) gears.push_back(g.get());
    const auto pick = decode(code);
    for (std::size_t p = 0; p < 7; ++p) {
      if (pick[p] > 0) gears.push_back(options[p][pick[p] - 1].get());
    }
    return gears;
  }

  // Marks every choice that holds a build's gears: each of its real gears is the same kind of
  // gear, each template stands for any gear of the same slots without a wanted skill.
  void markCovered(const GearBuild& build, std::vector<char>& covered) const {
    std::array<std::vector<std::size_t>, 7> allowed;
    for (std::size_t p = 0; p < 7; ++p) {
      const GearPtr& gear = build.gears[p];
      const bool isFixed = gear && std::any_of(fixed.begin(), fixed.end(), [&](const auto& f) {
                             return f->part == gear->part && kindOf(*f) == kindOf(*gear);
                           });
      if (!gear || isFixed) {
        for (std::size_t o = 0; o < radix[p]; ++o) allowed[p].push_back(o);
        continue;
      }
      for (std::size_t o = 0; o < options[p].size(); ++o) {
        if (standsFor(*gear, *options[p][o])) allowed[p].push_back(o + 1);
      }
      if (allowed[p].empty()) return;
    }
    std::function<void(std::size_t, std::size_t, std::size_t)> walk = [&](std::size_t p, std::size_t code,
                                                                          std::size_t scale) {
      if (p == 7) {
        covered[code] = 1;
        return;
      }
      for (const std::size_t o : allowed[p]) walk(p + 1, code + o * scale, scale * radix[p]);
    };
    walk(0, 0, 1);
  }

  // Whether a build's gear can be the player's gear `option`: the same kind of gear, or a
  // template of its slots and it has no wanted skill.
  bool standsFor(const GearData& gear, const GearData& option) const {
    if (gear.gearId >= 0) return kindOf(gear) == kindOf(option);
    if (slotsKey(gear) != slotsKey(option)) return false;
    for (const auto& [skill, level] : option.skills) {
      if (level > 0 && std::find(wanted_.begin(), wanted_.end(), skill) != wanted_.end()) return false;
    }
    return true;
  }

 private:
  using Kind = std::tuple<std::int64_t, std::vector<std::pair<std::int64_t, std::int64_t>>,
                          std::vector<std::pair<std::int64_t, std::int64_t>>>;

  static std::vector<std::int64_t> wantedOf(const WorkerLoad& load) {
    std::vector<std::int64_t> ids;
    for (const auto& s : load.settings.conditions.skillConditions) ids.push_back(s->skillId);
    return ids;
  }
  bool rejected(const std::vector<SkillCondition>& skills) const {
    for (const auto& s : skills) {
      if (s.skillId == 0) continue;
      for (const auto& c : wanted0_) {
        if (c == s.skillId) return true;
      }
    }
    return false;
  }
  static std::shared_ptr<GearData> record(std::int64_t id, std::int64_t part,
                                          const std::vector<SkillCondition>& skills,
                                          const std::vector<std::int64_t>& slots,
                                          std::array<std::int64_t, 3> types) {
    auto gear = part == 6 ? std::make_shared<WeaponData>() : std::make_shared<GearData>();
    gear->gearId = id;
    gear->part = part;
    for (const auto& s : skills) {
      if (s.skillId != 0) gear->skills.insert_or_assign(s.skillId, s.level);
    }
    for (std::size_t i = 0; i < 3 && i < slots.size(); ++i) gear->slotLevel[i] = slots[i];
    gear->slotType = types;
    return gear;
  }
  // The slots of a gear as (size, weapon-type) pairs, sorted.
  static std::vector<std::pair<std::int64_t, std::int64_t>> slotsKey(const GearData& g) {
    std::vector<std::pair<std::int64_t, std::int64_t>> slots;
    for (std::size_t j = 0; j < 3; ++j) {
      if (g.slotLevel[j] < 1) continue;
      const bool weaponType = g.part == 6 || (g.part == 5 && g.slotType[j] == 1);
      slots.emplace_back(g.slotLevel[j], weaponType ? 1 : 0);
    }
    std::sort(slots.begin(), slots.end());
    return slots;
  }
  // What a gear gives a build: its part, its levels of the wanted skills and of skill 111, its slots.
  Kind kindOf(const GearData& g) const {
    std::vector<std::pair<std::int64_t, std::int64_t>> levels;
    for (const auto& [skill, level] : g.skills) {
      const bool counts =
          skill == kBonusSkill || std::find(wanted_.begin(), wanted_.end(), skill) != wanted_.end();
      if (counts && level > 0) levels.emplace_back(skill, level);
    }
    std::sort(levels.begin(), levels.end());
    return {g.part, levels, slotsKey(g)};
  }
  void offer(const std::shared_ptr<GearData>& gear) {
    auto& list = options[static_cast<std::size_t>(gear->part)];
    const Kind kind = kindOf(*gear);
    const bool known =
        std::any_of(list.begin(), list.end(), [&](const auto& o) { return kindOf(*o) == kind; });
    if (!known) list.push_back(gear);
  }

  std::vector<std::int64_t> wanted_;
  // Wanted skills at level 0: gear that carries one is never chosen.
  std::vector<std::int64_t> wanted0_;
};

}  // namespace oracle_checker
