// The gear search against an exact checker that shares no code with the search or the solver.
//
// Seeded small jobs go through the real preparation. The checker enumerates every choice of none
// or one candidate per empty part and decides, by exhaustive assignment of real decorations to
// slots, which choices can be completed into a valid build. Every variant, with pruning on and
// off, must then be sound (every found build valid), must not record one gear set twice, and
// must cover every feasible choice with some found build's gears. Each miss is put in one kind:
//   - heuristic cut: missed only with pruning on;
//   - weapon-stage gating: missed with pruning off, found with the weapon gating off too;
//   - otherwise the search, limited to exactly the choice's gears, finds nothing either, and the
//     checker names the limit of the decoration phases that explains it: the solver never fills
//     a size-4 slot (while a reservation takes the smallest slot that fits); the capacity tests of
//     the phases; a skill's only decoration is placed for that skill alone; a slotless gear that
//     lowers nothing at its turn gets no child (its skill 111 levels would count later); what
//     remains is the weapon phase's first solution (variant 5).
// A miss that the search finds when limited to the choice's gears, but not in its full run, is a
// fault.
#include <gtest/gtest.h>

#include <cstdlib>
#include <limits>
#include <map>
#include <random>
#include <set>
#include <sstream>

#include "domain/buildsim/engine/build_branch.h"
#include "domain/buildsim/engine/oracle_job.h"
#include "domain/buildsim/engine/search_fixture.h"

namespace {

using oracle_job::kBonusSkill;
using oracle_job::kOracleWeaponSkill;
using oracle_job::kUnwantedSkill;
using oracle_job::makeJob;
using oracle_job::OracleJob;

// ---- The exact checker ----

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

  Checker(const WorkerLoad& load, const SearchJob& job) {
    for (const auto& c : load.settings.conditions.skillConditions) {
      wantedIds.push_back(c->skillId);
      wantedLevels.push_back(c->level);
    }
    for (const auto& g : job.gems()) {
      RealGem r{g.gemId,
                g.gemSize,
                g.decorType,
                0,
                std::vector<std::int64_t>(wantedIds.size(), 0),
                g.skillId1,
                g.skillLevel1,
                g.skillId2,
                g.skillLevel2};
      const auto owned = load.settings.userDecors.find(g.gemId);
      r.owned = owned == load.settings.userDecors.end() ? 0 : owned->second;
      for (std::size_t i = 0; i < wantedIds.size(); ++i) {
        if (g.skillId1 == wantedIds[i]) r.levels[i] += g.skillLevel1;
        if (g.skillId2 == wantedIds[i]) r.levels[i] += g.skillLevel2;
      }
      gems.push_back(r);
    }
    const auto& empty = load.settings.conditions.emptySlotsConditions;
    for (std::size_t size = 1; size <= 4; ++size) {
      reserved[1][size] = static_cast<int>(empty.at(size - 1));
      reserved[0][size] = static_cast<int>(empty.at(size + 3));
    }
    const auto& types = *load.wc.cachedSkillType;
    for (std::int64_t id : wantedIds) {
      double value = 100.0;
      for (const auto& g : job.gems()) {
        if (g.skillId1 == id || g.skillId2 == id)
          value = std::min(value, 1.0 / static_cast<double>(g.skillLevel1 + g.skillLevel2));
      }
      wantedValue.push_back(value);
      const auto type = types.find(id);
      weaponSkill.push_back(type != types.end() && type->second == 3);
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

  // Missing levels of a set of gears, with the 111 rule.
  std::vector<std::int64_t> needsOf(const std::vector<const GearData*>& gears) const {
    std::vector<std::int64_t> have(wantedIds.size(), 0);
    std::vector<bool> onArmour(wantedIds.size(), false);
    std::int64_t bonusLevel = 0;
    for (const GearData* g : gears) {
      for (const auto& [s, level] : g->skills) {
        if (s == kBonusSkill) bonusLevel += level;
        for (std::size_t i = 0; i < wantedIds.size(); ++i) {
          if (wantedIds[i] != s) continue;
          have[i] += level;
          if (g->part < 5) onArmour[i] = true;
        }
      }
    }
    const std::int64_t bonus = bonusLevel >= 4 ? bonusLevel - 3 : 0;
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

  // Whether a found build's gears and decorations form a valid build: the decorations (templates
  // resolved to a two-skill decoration giving that skill at that level) within the owned counts,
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
        if (left[real->id]-- <= 0) return "more copies of " + std::to_string(real->id) + " than owned";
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

// ---- Choices ----

struct ChoiceSpace {
  // Per part: the candidates of that part (empty when the part is fixed).
  std::array<std::vector<const GearData*>, 7> options;
  std::array<std::size_t, 7> radix{};
  std::size_t count = 1;

  // With `alike`, of candidates that are one gear by alike(a, b) only the first is an option.
  explicit ChoiceSpace(const BuildPreparation& prep,
                       const std::function<bool(const GearData&, const GearData&)>& alike = nullptr) {
    for (const auto& g : prep.gears) {
      auto& list = options[static_cast<std::size_t>(g->part)];
      const bool known = alike && std::any_of(list.begin(), list.end(),
                                              [&](const GearData* other) { return alike(*other, *g); });
      if (!known) list.push_back(g.get());
    }
    for (std::size_t p = 0; p < 7; ++p) {
      radix[p] = options[p].size() + 1;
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
  std::vector<const GearData*> gearsOf(std::size_t code) const {
    std::vector<const GearData*> gears;
    const auto pick = decode(code);
    for (std::size_t p = 0; p < 7; ++p) {
      if (pick[p] > 0) gears.push_back(options[p][pick[p] - 1]);
    }
    return gears;
  }
  // Marks every choice that holds all of a build's gears.
  void markSupersets(const GearBuild& build, std::vector<char>& covered) const {
    std::array<int, 7> fixed{};
    for (std::size_t p = 0; p < 7; ++p) {
      fixed[p] = -1;
      if (!build.gears[p]) continue;
      const auto& list = options[p];
      const auto it = std::find(list.begin(), list.end(), build.gears[p].get());
      if (it == list.end()) return;
      fixed[p] = static_cast<int>(it - list.begin()) + 1;
    }
    std::function<void(std::size_t, std::size_t, std::size_t)> walk = [&](std::size_t p, std::size_t code,
                                                                          std::size_t scale) {
      if (p == 7) {
        covered[code] = 1;
        return;
      }
      if (fixed[p] >= 0) {
        walk(p + 1, code + static_cast<std::size_t>(fixed[p]) * scale, scale * radix[p]);
        return;
      }
      for (std::size_t o = 0; o < radix[p]; ++o) walk(p + 1, code + o * scale, scale * radix[p]);
    };
    walk(0, 0, 1);
  }
};

struct Run {
  std::vector<GearBuild> builds;
  std::vector<char> covered;
};

Run search(const BuildPreparation& prep, const ChoiceSpace& space, std::int64_t variant, bool pruning,
           bool gating) {
  BuildSimulatorWorker worker;
  worker.algorithmVersion = variant;
  worker.syncTime = 0;
  worker.setNeverCut(!pruning);
  worker.setWeaponGating(gating);
  worker.setCompleteWhenEmpty(false);
  worker.preparations = {prep};
  worker.preparations.front().build = prep.build.copy();
  // Every build, not only the first ones: the limit is tested elsewhere.
  worker.preparations.front().maxResultNum = std::numeric_limits<std::int64_t>::max();
  Run run;
  const auto state = worker.start();
  EXPECT_EQ(state, BuildWorkerState::WorkFinished);
  run.builds = std::move(worker.foundBuilds);
  run.covered.assign(space.count, 0);
  for (const auto& b : run.builds) space.markSupersets(b, run.covered);
  return run;
}

// The search limited to exactly one choice's gears, in their list order.
bool findsWithin(const BuildPreparation& prep, const std::vector<const GearData*>& gears,
                 std::int64_t variant) {
  BuildPreparation limited = prep;
  limited.build = prep.build.copy();
  limited.gears.clear();
  for (const auto& g : prep.gears) {
    if (std::find(gears.begin(), gears.end(), g.get()) != gears.end()) limited.gears.push_back(g);
  }
  limited.maxResultNum = std::numeric_limits<std::int64_t>::max();
  limited.firstArmorIndex = static_cast<std::int64_t>(limited.gears.size());
  for (std::size_t i = 0; i < limited.gears.size(); ++i) {
    if (limited.gears[i]->wpSkillSV <= 0) {
      limited.firstArmorIndex = static_cast<std::int64_t>(i);
      break;
    }
  }
  BuildSimulatorWorker worker;
  worker.algorithmVersion = variant;
  worker.syncTime = 0;
  worker.setNeverCut(true);
  worker.setWeaponGating(false);
  worker.preparations = {limited};
  worker.start();
  return !worker.foundBuilds.empty();
}

struct MissCounts {
  int heuristic = 0;
  int gating = 0;
  int phaseSolverSize4 = 0;
  int phaseCapacity = 0;
  int phaseUniqueSecond = 0;
  int slotlessSkip = 0;
  int phaseOther = 0;
  int faults = 0;
  int feasible = 0;
  int builds = 0;
};

std::string gearSetKey(const GearBuild& b) {
  std::string key;
  for (const auto& g : b.gears) key += std::to_string(reinterpret_cast<std::uintptr_t>(g.get())) + ",";
  return key;
}

// Whether the choice needs a slotless gear that the walk places without a child because, at its
// turn (after the choice's gears before it in the list), it lowers no requirement: skill 111
// levels lower needs only once the armour carrying those skills is in place.
bool needsSkippedSlotlessGear(const Checker& checker, const BuildPreparation& prep,
                              const std::vector<const GearData*>& gears) {
  std::vector<const GearData*> ordered;
  for (const auto& g : prep.gears) {
    if (std::find(gears.begin(), gears.end(), g.get()) != gears.end()) ordered.push_back(g.get());
  }
  for (std::size_t k = 0; k < ordered.size(); ++k) {
    const GearData* g = ordered[k];
    if (g->slotNumL1Sum + g->slotNumL2Sum != 0) continue;
    std::vector<const GearData*> before(ordered.begin(), ordered.begin() + static_cast<long>(k));
    std::vector<const GearData*> with = before;
    with.push_back(g);
    if (checker.requiredValues(with) != checker.requiredValues(before)) continue;
    std::vector<const GearData*> without;
    for (const GearData* other : gears) {
      if (other != g) without.push_back(other);
    }
    if (!checker.completable(checker.needsOf(without), Checker::slotsOf(without))) return true;
  }
  return false;
}

void checkSeed(std::uint32_t seed, std::map<std::string, MissCounts>& report) {
  SCOPED_TRACE("seed " + std::to_string(seed));
  const OracleJob oracle = makeJob(seed);
  const WorkerLoad load = oracle.job.load();
  const Checker checker(load, oracle.job);

  for (std::int64_t variant : {5, 4, 3}) {
    WorkerLoad variantLoad = load;
    variantLoad.settings.algorithmVersion = variant;
    const BuildPreparation prep = BuildBranch::analyze(variantLoad).front();
    const ChoiceSpace space(prep);
    std::vector<char> feasible(space.count, 0);
    for (std::size_t code = 0; code < space.count; ++code) {
      const auto gears = space.gearsOf(code);
      feasible[code] = checker.completable(checker.needsOf(gears), Checker::slotsOf(gears)) ? 1 : 0;
    }

    const Run ungated = search(prep, space, variant, false, false);
    for (bool pruning : {true, false}) {
      const std::string name = "V" + std::to_string(variant) + (pruning ? " pruning on" : " pruning off");
      SCOPED_TRACE(name);
      MissCounts& counts = report[name];
      const Run run = search(prep, space, variant, pruning, true);
      const Run unpruned = pruning ? search(prep, space, variant, false, true) : Run{};
      counts.builds += static_cast<int>(run.builds.size());
      std::set<std::string> sets;
      for (const auto& b : run.builds) {
        EXPECT_EQ(checker.validate(b), "") << describe(b);
        EXPECT_TRUE(sets.insert(gearSetKey(b)).second) << "gear set recorded twice: " << describe(b);
      }
      for (std::size_t code = 0; code < space.count; ++code) {
        if (!feasible[code]) continue;
        ++counts.feasible;
        if (run.covered[code]) continue;
        if (pruning && unpruned.covered[code]) {
          ++counts.heuristic;
        } else if (ungated.covered[code]) {
          ++counts.gating;
        } else if (findsWithin(prep, space.gearsOf(code), variant)) {
          ++counts.faults;
          ADD_FAILURE() << "missed although the search finds it within its gears: choice " << code;
        } else {
          const auto gears = space.gearsOf(code);
          if (!checker.completable(checker.needsOf(gears), Checker::slotsOf(gears), true)) {
            ++counts.phaseSolverSize4;
          } else if (!checker.passesCapacityTests(gears)) {
            ++counts.phaseCapacity;
          } else if (const auto need = checker.needsOf(gears);
                     !checker.uniqueSecondSkillsIgnored(need).completable(need, Checker::slotsOf(gears),
                                                                          true)) {
            ++counts.phaseUniqueSecond;
          } else if (needsSkippedSlotlessGear(checker, prep, gears)) {
            ++counts.slotlessSkip;
          } else {
            ++counts.phaseOther;
          }
        }
      }
    }
  }
}

void printReport(const std::map<std::string, MissCounts>& report) {
  for (const auto& [name, c] : report) {
    std::printf(
        "%-18s builds %6d  feasible %7d  heuristic %6d  gating %6d  size-4 %5d  capacity %5d  unique %5d  "
        "slotless %5d  weapon phase %5d  faults %d\n",
        name.c_str(), c.builds, c.feasible, c.heuristic, c.gating, c.phaseSolverSize4, c.phaseCapacity,
        c.phaseUniqueSecond, c.slotlessSkip, c.phaseOther, c.faults);
  }
}

// Whether two gear records of two preparations of one job are the same gear.
bool sameGear(const GearData& a, const GearData& b) {
  return a.part == b.part && a.gearId == b.gearId && a.userId == b.userId && a.custom == b.custom &&
         a.slotLevel == b.slotLevel && a.slotType == b.slotType && a.slotNumL1 == b.slotNumL1 &&
         a.slotNumL2 == b.slotNumL2 && a.skills == b.skills;
}

// The whole job as the program runs it (the walk, then the complete search), over every choice of
// the preparation that keeps every candidate: the feasible choices no build's gears cover, by
// what explains them. The walk's own kinds of miss are those of SeededJobs; the complete search
// must make up for every one of them.
struct JobMisses {
  int feasible = 0;
  int builds = 0;
  int walkOnlySize4 = 0;
  int walkOnlyUnique = 0;
  int otherwise = 0;
  int missed = 0;
};

void checkWholeJob(std::uint32_t seed, std::int64_t variant, JobMisses& misses) {
  SCOPED_TRACE("whole job, seed " + std::to_string(seed) + " V" + std::to_string(variant));
  const OracleJob oracle = makeJob(seed);
  WorkerLoad load = oracle.job.load();
  load.settings.algorithmVersion = variant;
  load.settings.conditions.maxResultConditions = std::numeric_limits<std::int64_t>::max();
  const Checker checker(load, oracle.job);
  const BuildPreparation every = BuildBranch::analyze(load, true).front();
  // The preparation may list one gear twice (a talisman with slots of both kinds): a build with
  // it covers the choices with either.
  const ChoiceSpace space(every, sameGear);
  BuildSimulatorWorker worker;
  std::vector<char> covered(space.count, 0);
  for (const auto& b : runToEnd(worker, load)) {
    EXPECT_EQ(checker.validate(b), "") << describe(b);
    ++misses.builds;
    // The build's gears as the gears of the preparation with every candidate.
    GearBuild mapped = b.copy();
    for (std::size_t p = 0; p < 7; ++p) {
      if (!b.gears[p]) continue;
      for (const GearData* option : space.options[p]) {
        if (sameGear(*option, *b.gears[p])) {
          for (const auto& g : every.gears) {
            if (g.get() == option) mapped.gears[p] = g;
          }
        }
      }
    }
    space.markSupersets(mapped, covered);
  }
  for (std::size_t code = 0; code < space.count; ++code) {
    const auto gears = space.gearsOf(code);
    const auto need = checker.needsOf(gears);
    const auto slots = Checker::slotsOf(gears);
    if (!checker.completable(need, slots)) continue;
    ++misses.feasible;
    if (covered[code]) continue;
    ++misses.missed;
    if (!checker.completable(need, slots, true)) {
      ++misses.walkOnlySize4;
    } else if (!checker.uniqueSecondSkillsIgnored(need).completable(need, slots, true)) {
      ++misses.walkOnlyUnique;
    } else {
      ++misses.otherwise;
    }
  }
}

TEST(SearchOracle, SeededJobs) {
  // A fixed seed set for every run; OLLARO_ORACLE_SEEDS=n sweeps n more on demand.
  std::vector<std::uint32_t> seeds;
  for (std::uint32_t s = 1; s <= 40; ++s) seeds.push_back(s);
  if (const char* extra = std::getenv("OLLARO_ORACLE_SEEDS")) {
    const auto n = static_cast<std::uint32_t>(std::strtoul(extra, nullptr, 10));
    for (std::uint32_t s = 0; s < n; ++s) seeds.push_back(1000 + s);
  }
  QuietConsole quiet;
  std::map<std::string, MissCounts> report;
  JobMisses whole;
  for (std::uint32_t seed : seeds) {
    checkSeed(seed, report);
    for (std::int64_t variant : {5, 4, 3}) checkWholeJob(seed, variant, whole);
  }
  printReport(report);
  std::printf(
      "whole jobs (walk, then complete search): builds %d  feasible %d  missed %d: size-4 %d, "
      "sole decoration %d, otherwise %d\n",
      whole.builds, whole.feasible, whole.missed, whole.walkOnlySize4, whole.walkOnlyUnique, whole.otherwise);
  // Gating, pruning, the size-4 rule and the sole decoration's second skill all hide builds that
  // exist: the complete search after the walk makes up for every one.
  EXPECT_EQ(whole.missed, 0);
}

// Problem by problem: every seeded problem that has a build within the solver's deliberate limits
// (no size-4 slot filled, a skill's only decoration placed for that skill alone) is answered with
// one. The problems are the oracle's jobs, each also with every wanted level one higher and with a
// game talisman of the weapon skill only (which the gear search's preparation leaves out). The
// share of feasible problems answered with no build is printed with the complete search off and
// on; on, it must be 0, and every build it records valid.
TEST(SearchOracle, ProblemsWithABuildAreAnsweredWithOne) {
  QuietConsole quiet;
  int feasibleCount = 0;
  int problems = 0;
  int missedWithout = 0;
  int missedWith = 0;
  for (std::uint32_t seed = 1; seed <= 40; ++seed) {
    for (int shape = 0; shape < 3; ++shape) {
      OracleJob oracle = makeJob(seed);
      if (shape == 1) {
        for (auto& wanted : oracle.job.preset.skill) wanted->level += 1;
      } else if (shape == 2) {
        oracle.job.amulet(3900, {{kOracleWeaponSkill, 2}});
      }
      SCOPED_TRACE("seed " + std::to_string(seed) + " shape " + std::to_string(shape));
      const WorkerLoad load = oracle.job.load();
      const Checker checker(load, oracle.job);
      const BuildPreparation every = BuildBranch::analyze(load, true).front();
      const ChoiceSpace space(every);
      bool feasible = false;
      for (std::size_t code = 0; code < space.count && !feasible; ++code) {
        const auto gears = space.gearsOf(code);
        const auto need = checker.needsOf(gears);
        feasible = checker.uniqueSecondSkillsIgnored(need).completable(need, Checker::slotsOf(gears), true);
      }
      ++problems;
      if (!feasible) continue;
      ++feasibleCount;
      for (bool complete : {false, true}) {
        BuildSimulatorWorker worker;
        worker.setCompleteWhenEmpty(complete);
        const auto builds = runToEnd(worker, load);
        for (const auto& b : builds) EXPECT_EQ(checker.validate(b), "") << describe(b);
        if (builds.empty()) ++(complete ? missedWith : missedWithout);
      }
    }
  }
  std::printf(
      "problems %d, feasible %d; answered with no build: %d without the complete search, %d with it\n",
      problems, feasibleCount, missedWithout, missedWith);
  EXPECT_GT(feasibleCount, 0);
  EXPECT_EQ(missedWith, 0);
}

// A build by the list positions of its gears (two candidates may look alike), and its
// decorations.
std::vector<std::string> byPosition(const std::vector<GearBuild>& builds, const BuildPreparation& prep) {
  std::vector<std::string> out;
  for (const auto& b : builds) {
    std::string text;
    for (const auto& g : b.gears) {
      const auto it = std::find(prep.gears.begin(), prep.gears.end(), g);
      text += g ? std::to_string(it - prep.gears.begin()) + " " : "- ";
    }
    out.push_back(text + describe(b));
  }
  return out;
}

// Whether build `a` holds every gear of build `b`, both as byPosition writes them (the positions,
// then the gears by what they are).
bool holdsGearsOf(const std::string& a, const std::string& b) {
  std::istringstream as(a);
  std::istringstream bs(b);
  std::string at;
  std::string bt;
  for (int token = 0; token < 14; ++token) {
    as >> at;
    bs >> bt;
    if (token >= 7 && bt != "-" && bt != at) return false;
  }
  return true;
}

TEST(SearchOracle, SlicedEqualsUnsliced) {
  // Stopping every N level entries and resuming gives the builds of an unsliced run: the same
  // sequence with pruning off; with pruning on the same set.
  QuietConsole quiet;
  int extraWithPruning = 0;
  for (std::uint32_t seed : {1u, 2u, 3u}) {
    SearchJob job = makeJob(seed).job;
    job.preset.max = 1000000;
    for (std::int64_t variant : {5, 4, 3}) {
      job.algorithmVersion = variant;
      for (bool pruning : {false, true}) {
        SCOPED_TRACE("seed " + std::to_string(seed) + " V" + std::to_string(variant) +
                     (pruning ? " pruning" : ""));
        BuildSimulatorWorker reference;
        reference.setNeverCut(!pruning);
        const auto expected = byPosition(runToEnd(reference, job.load()), reference.preparation);
        SearchJob sliced = job;
        sliced.syncTime = 1;
        for (std::int64_t n : {1, 7, 100}) {
          SteppedWorker worker(n);
          worker->setNeverCut(!pruning);
          const auto builds = runToEnd(*worker, sliced.load());
          const auto got = byPosition(builds, worker->preparation);
          if (pruning) {
            // A resumed level has forgotten which of its gears led nowhere, so the walk may try
            // (and find) more; it never finds less. The complete search after it leaves out the
            // choices those extra builds hold: every build of the unsliced run is found, or holds
            // the gears of one that is.
            const std::set<std::string> all(got.begin(), got.end());
            EXPECT_EQ(all.size(), got.size()) << "every " << n;
            for (const auto& e : expected) {
              const bool held =
                  all.count(e) == 1 || std::any_of(got.begin(), got.end(),
                                                   [&](const std::string& g) { return holdsGearsOf(e, g); });
              EXPECT_TRUE(held) << e << " every " << n;
            }
            extraWithPruning += static_cast<int>(got.size() - expected.size());
          } else {
            EXPECT_EQ(got, expected) << "every " << n;
          }
        }
      }
    }
  }
  std::printf("builds found beyond the unsliced run's, with pruning on: %d\n", extraWithPruning);
}

}  // namespace
