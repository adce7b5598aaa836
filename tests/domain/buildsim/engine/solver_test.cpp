#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <random>

#include "domain/buildsim/engine/solve_bound.h"
#include "domain/buildsim/engine/solver.h"

namespace {

constexpr std::int64_t kWeaponDecor = 0;
constexpr std::int64_t kArmourDecor = 1;

GemPrepareData gem(std::int64_t id, std::int64_t size, std::int64_t skill1, std::int64_t level1,
                   std::int64_t skill2 = 0, std::int64_t level2 = 0, std::int64_t kind = kArmourDecor) {
  GemPrepareData g;
  g.gemId = id;
  g.gemSize = size;
  g.skillId1 = skill1;
  g.skillLevel1 = level1;
  g.skillId2 = skill2;
  g.skillLevel2 = level2;
  g.decorType = kind;
  g.name = "decor" + std::to_string(id);
  return g;
}

// One solver input with the decoration maps derived the way the start-up caches derive them: a
// skill carried by one decoration has it as its unique decoration, one carried by several has
// them all, in decoration order.
struct Case {
  std::vector<GemPrepareData> decors;
  std::map<std::int64_t, std::int64_t> stock;  // decoration id -> copies
  Solver::SkillNeeds needs;
  Solver::FreeSlots slots{};
  DecorMap unique;
  DecorListMap normal;

  Case() = default;
  Case(std::vector<GemPrepareData> decors, std::map<std::int64_t, std::int64_t> stock,
       Solver::SkillNeeds needs, Solver::FreeSlots slots)
      : decors(std::move(decors)), stock(std::move(stock)), needs(std::move(needs)), slots(slots) {
    derive();
  }

  void derive() {
    unique.clear();
    normal.clear();
    IdMap<std::vector<GemPrepareData>> carriers;
    for (const auto& d : decors) {
      for (std::int64_t s : {d.skillId1, d.skillId2}) {
        if (s != 0) carriers[s].push_back(d);
      }
    }
    for (const auto& [skill, list] : carriers) {
      if (list.size() == 1) {
        unique.insert_or_assign(skill, list.front());
      } else {
        normal.insert_or_assign(skill, list);
      }
    }
  }
};

struct Outcome {
  bool solved = false;
  std::vector<std::int64_t> placedIds;
  Solver::FreeSlots slotsAfter{};
  DecorStock stock;
};

// Runs one solve the way the gear search does: a fresh stock of the needed skills' decorations.
Outcome run(Case& c, SolverWorkspace* workspace = nullptr) {
  Outcome out;
  for (const auto& [skill, level] : c.needs) {
    std::vector<const GemPrepareData*> list;
    if (auto u = c.unique.find(skill.id); u != c.unique.end()) list.push_back(&u->second);
    if (auto n = c.normal.find(skill.id); n != c.normal.end()) {
      for (const auto& d : n->second) list.push_back(&d);
    }
    for (const auto* d : list) out.stock.set(*d, c.stock.count(d->gemId) ? c.stock.at(d->gemId) : 0);
  }
  out.slotsAfter = c.slots;
  Solver solver(c.needs, out.stock, out.slotsAfter, c.unique, c.normal, workspace);
  out.solved = solver.solve();
  for (const auto& slot : solver.placedDecors()) out.placedIds.push_back(slot.decor->gemId);
  return out;
}

Skill skill(std::int64_t id) {
  return Skill{id, "skill"};
}

TEST(DecorSolver, Table) {
  struct Row {
    const char* what;
    Case input;
    bool solved;
    std::vector<std::int64_t> placedIds;
  };
  std::vector<Row> rows;

  rows.push_back({"empty needs", Case{{gem(1, 1, 10, 1)}, {{1, 1}}, {}, {{{0, 1}, {0, 1}}}}, true, {}});
  // Skill 10 has one decoration, owned once, and two levels missing.
  rows.push_back({"short unique stock",
                  Case{{gem(1, 1, 10, 1)}, {{1, 1}}, {{skill(10), 2}}, {{{0, 0}, {0, 3, 3, 3}}}},
                  false,
                  {}});
  // The unique decoration gives level 2 but is still placed once per missing level.
  rows.push_back({"unique level 2 placed per missing level",
                  Case{{gem(1, 2, 10, 2)}, {{1, 5}}, {{skill(10), 2}}, {{{0, 0}, {0, 0, 3}}}},
                  true,
                  {1, 1}});
  // Two decorations for skill 11 so that it is searched; only size-4 slots are free.
  rows.push_back({"size-4 slots only",
                  Case{{gem(1, 1, 11, 1), gem(2, 1, 11, 1)},
                       {{1, 3}, {2, 3}},
                       {{skill(11), 1}},
                       {{{0, 0, 0, 0, 2}, {0, 0, 0, 0, 2}}}},
                  false,
                  {}});
  // 12 and 13 need 1 and go before 16; 12's 12+13 decoration also meets 13, whose depth then
  // places nothing.
  rows.push_back(
      {"skill met as a side effect",
       Case{{gem(1, 1, 12, 1, 13, 1), gem(2, 1, 12, 1), gem(3, 1, 13, 1), gem(4, 1, 16, 1), gem(5, 1, 16, 1)},
            {{1, 1}, {2, 1}, {3, 1}, {4, 2}, {5, 2}},
            {{skill(16), 2}, {skill(12), 1}, {skill(13), 1}},
            {{{0, 0}, {0, 5}}}},
       true,
       {1, 4, 4}});
  // Decoration 1 is owned once: it is placed once and decoration 2 covers the rest.
  rows.push_back(
      {"owned shortfall moves on",
       Case{{gem(1, 1, 14, 1), gem(2, 1, 14, 1)}, {{1, 1}, {2, 5}}, {{skill(14), 3}}, {{{0, 0}, {0, 5}}}},
       true,
       {1, 2, 2}});
  // Decoration 1 needs a size-3 slot; only size-1 slots are free.
  rows.push_back(
      {"too large is passed over",
       Case{{gem(1, 3, 15, 1), gem(2, 1, 15, 1)}, {{1, 5}, {2, 5}}, {{skill(15), 1}}, {{{0, 0}, {0, 2}}}},
       true,
       {2}});
  for (auto& row : rows) {
    SCOPED_TRACE(row.what);
    Outcome out = run(row.input);
    EXPECT_EQ(out.solved, row.solved);
    if (row.solved) {
      EXPECT_EQ(out.placedIds, row.placedIds);
    }
  }
}

TEST(DecorSolver, ShortUniqueStockFailsBeforeAnySearch) {
  Case c{{gem(1, 1, 10, 1), gem(2, 1, 20, 1), gem(3, 1, 20, 1)},
         {{1, 1}, {2, 3}, {3, 3}},
         {{skill(20), 1}, {skill(10), 2}},
         {{{0, 0}, {0, 3}}}};
  Outcome out = run(c);
  EXPECT_FALSE(out.solved);
  // Nothing was placed: the free slots are untouched and skill 20 was never searched.
  EXPECT_EQ(out.slotsAfter, c.slots);
  EXPECT_TRUE(out.placedIds.empty());
}

TEST(DecorSolver, SkillsByNeedThenInputOrder) {
  // Each skill has two decorations, so every skill is searched.
  Case c{{gem(1, 1, 30, 1), gem(2, 1, 30, 1), gem(3, 1, 31, 1), gem(4, 1, 31, 1), gem(5, 1, 32, 1),
          gem(6, 1, 32, 1)},
         {{1, 3}, {2, 3}, {3, 3}, {4, 3}, {5, 3}, {6, 3}},
         {},
         {{{0, 0}, {0, 6}}}};
  c.needs = {{skill(31), 1}, {skill(30), 1}};
  EXPECT_EQ(run(c).placedIds, (std::vector<std::int64_t>{3, 1}));
  c.needs = {{skill(30), 1}, {skill(31), 1}};
  EXPECT_EQ(run(c).placedIds, (std::vector<std::int64_t>{1, 3}));
  // A smaller need goes first whatever the input order.
  c.needs = {{skill(32), 2}, {skill(30), 1}};
  EXPECT_EQ(run(c).placedIds, (std::vector<std::int64_t>{1, 5, 5}));
}

TEST(DecorSolver, TemplatePoolsCopiesOnEveryVisit) {
  // Skill 41 (need 1) goes first. Its first candidate, 5, takes the only size-2 slot, which skill
  // 40 needs: 40's depth fails, 41 takes decoration 6 instead and 40's depth is visited again.
  // Decorations 1 and 2 give 40 with a skill nobody wants: they pool into template -401 with
  // 1 + 2 copies. Decoration 3 gives 40 alone.
  Case c{{gem(1, 2, 40, 1, 50, 1), gem(2, 2, 40, 1, 51, 1), gem(3, 2, 40, 1), gem(5, 2, 41, 1),
          gem(6, 1, 41, 1)},
         {{1, 1}, {2, 2}, {3, 1}, {5, 1}, {6, 1}},
         {{skill(41), 1}, {skill(40), 4}},
         {{{0, 0}, {0, 1, 4}}}};
  SolverWorkspace workspace;
  DecorStock stock;
  for (const auto& d : c.decors) stock.set(d, c.stock.at(d.gemId));
  Solver::FreeSlots slots = c.slots;
  Solver solver(c.needs, stock, slots, c.unique, c.normal, &workspace);
  ASSERT_TRUE(solver.solve());
  std::vector<std::int64_t> ids;
  for (const auto& slot : solver.placedDecors()) ids.push_back(slot.decor->gemId);
  EXPECT_EQ(ids, (std::vector<std::int64_t>{6, -401, -401, -401, 3}));
  // The pool has exactly the copies of its decorations, all of them used.
  EXPECT_EQ(stock.count(-401, -1), 0);
  const auto* pooled = solver.pooledBy(-401);
  ASSERT_NE(pooled, nullptr);
  ASSERT_EQ(pooled->size(), 2u);
  EXPECT_EQ((*pooled)[0]->gemId, 1);
  EXPECT_EQ((*pooled)[1]->gemId, 2);
  const GemPrepareData& templ = *solver.placedDecors()[1].decor;
  EXPECT_EQ(templ.gemSize, 2);
  EXPECT_EQ(templ.skillId2, 0);
  EXPECT_EQ(templ.name, "skill+1 ·X珠【2】");
  EXPECT_EQ(solver.placedDecors()[1].mark(), "G0");
  EXPECT_EQ(solver.placedDecors()[1].toString(), "skill+1 ·X珠【2】");
}

TEST(DecorSolver, BrokenInputAnswersFalse) {
  // Skill 60 has neither a unique decoration nor a list.
  Case c{{gem(1, 1, 61, 1)}, {{1, 1}}, {{skill(60), 1}}, {{{0, 0}, {0, 2}}}};
  EXPECT_FALSE(run(c).solved);
  // Decoration 2 of skill 62 has no stock entry.
  Case d{{gem(1, 1, 62, 1), gem(2, 1, 62, 1)}, {{1, 1}, {2, 1}}, {{skill(62), 1}}, {{{0, 0}, {0, 2}}}};
  DecorStock stock;
  stock.set(d.decors[0], 1);
  Solver::FreeSlots slots = d.slots;
  Solver solver(d.needs, stock, slots, d.unique, d.normal);
  EXPECT_FALSE(solver.solve());
}

TEST(DecorSolver, CancelEndsTheSearch) {
  Case c{{gem(1, 1, 70, 1), gem(2, 1, 70, 1)}, {{1, 3}, {2, 3}}, {{skill(70), 1}}, {{{0, 0}, {0, 2}}}};
  std::atomic<bool> cancel{true};
  DecorStock stock;
  for (const auto& d : c.decors) stock.set(d, 3);
  Solver::FreeSlots slots = c.slots;
  Solver solver(c.needs, stock, slots, c.unique, c.normal, nullptr, &cancel);
  EXPECT_FALSE(solver.solve());
}

// ---- Oracle: every assignment of copies to slots, tried exhaustively. ----

// Whether items of these sizes fit slots of these sizes (each item into a slot at least its
// size): for every size t, the items of size t or more must not outnumber the slots of size t or
// more.
bool fits(const std::array<int, 4>& itemsBySize, const std::array<std::int64_t, 5>& slots) {
  int items = 0;
  std::int64_t free = 0;
  for (int t = 3; t >= 1; --t) {
    items += itemsBySize[static_cast<std::size_t>(t)];
    free += slots[static_cast<std::size_t>(t)];
    if (items > free) return false;
  }
  return true;
}

bool placementExists(const Case& c) {
  std::vector<const GemPrepareData*> useful;
  for (const auto& d : c.decors) {
    for (const auto& [s, level] : c.needs) {
      if (d.skillId1 == s.id || d.skillId2 == s.id) {
        useful.push_back(&d);
        break;
      }
    }
  }
  std::vector<int> counts(useful.size(), 0);
  auto check = [&]() {
    for (const auto& [s, level] : c.needs) {
      std::int64_t have = 0;
      for (std::size_t i = 0; i < useful.size(); ++i) {
        if (useful[i]->skillId1 == s.id) have += counts[i] * useful[i]->skillLevel1;
        if (useful[i]->skillId2 == s.id) have += counts[i] * useful[i]->skillLevel2;
      }
      if (have < level) return false;
    }
    for (int kind = 0; kind < 2; ++kind) {
      std::array<int, 4> items{};
      for (std::size_t i = 0; i < useful.size(); ++i) {
        if (useful[i]->decorType != kind) continue;
        items[static_cast<std::size_t>(useful[i]->gemSize)] += counts[i];
      }
      if (!fits(items, c.slots[static_cast<std::size_t>(kind)])) return false;
    }
    return true;
  };
  std::function<bool(std::size_t)> walk = [&](std::size_t i) {
    if (i == useful.size()) return check();
    for (int n = 0; n <= c.stock.at(useful[i]->gemId); ++n) {
      counts[i] = n;
      if (walk(i + 1)) return true;
    }
    counts[i] = 0;
    return false;
  };
  return walk(0);
}

// Puts every copy of a successful solve into a real slot: a general copy into a slot of its
// recorded size, a unique copy into the smallest that fits; templates become one of the
// decorations they pool. Returns an empty text when the placement holds, else what is wrong.
std::string checkPlacement(const Case& c, const std::vector<DecorSlot>& placed, const Solver& solver) {
  Solver::FreeSlots free = c.slots;
  std::map<std::int64_t, std::int64_t> left(c.stock.begin(), c.stock.end());
  std::map<std::int64_t, std::int64_t> have;
  for (const auto& slot : placed) {
    const GemPrepareData* real = slot.decor;
    if (real->gemId < 0) {
      real = nullptr;
      for (const auto* pooled : *solver.pooledBy(slot.decor->gemId)) {
        if (left[pooled->gemId] > 0) {
          real = pooled;
          break;
        }
      }
      if (!real) return "template without a copy left";
    }
    if (left[real->gemId]-- <= 0) return "more copies than owned of " + std::to_string(real->gemId);
    auto& kindSlots = free[static_cast<std::size_t>(real->decorType)];
    std::int64_t size = slot.kind == DecorSlot::Kind::kGeneral ? slot.slotSize : real->gemSize;
    if (slot.kind == DecorSlot::Kind::kUnique) {
      while (size <= 3 && kindSlots[static_cast<std::size_t>(size)] == 0) ++size;
    }
    if (size > 3 || size < real->gemSize)
      return "decoration " + std::to_string(real->gemId) + " does not fit";
    if (kindSlots[static_cast<std::size_t>(size)]-- <= 0)
      return "no free slot of size " + std::to_string(size);
    have[real->skillId1] += real->skillLevel1;
    if (real->skillId2 != 0) have[real->skillId2] += real->skillLevel2;
  }
  for (const auto& [s, level] : c.needs) {
    if (have[s.id] < level) return "skill " + std::to_string(s.id) + " not met";
  }
  return "";
}

// Inputs within the solver's exact range: sizes 1-3, unique decorations at level 1 with one
// skill, and the decorations one template pools alike in size and kind.
Case randomCase(std::mt19937& rng) {
  auto pick = [&](int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng); };
  for (;;) {
    Case c;
    const int skills = pick(1, 4);
    const int decorCount = pick(1, 8);
    for (int i = 0; i < decorCount; ++i) {
      // Skills 1-4 may be wanted, 5 and 6 never.
      const std::int64_t s1 = pick(1, skills);
      std::int64_t s2 = 0;
      std::int64_t l2 = 0;
      if (pick(0, 2) == 0) {
        s2 = pick(1, 6);
        if (s2 == s1) s2 = 0;
        l2 = s2 ? pick(1, 2) : 0;
      }
      c.decors.push_back(
          gem(i + 1, pick(1, 3), s1, pick(1, 2), s2, l2, pick(0, 3) == 0 ? kWeaponDecor : kArmourDecor));
      c.stock[i + 1] = pick(0, 3);
    }
    c.derive();
    for (auto it = c.unique.begin(); it != c.unique.end(); ++it) {
      for (auto& d : c.decors) {
        if (d.gemId != it->second.gemId) continue;
        if (d.skillId1 == it->first) d.skillLevel1 = 1;
        if (d.skillId2 == it->first) d.skillLevel2 = 1;
      }
    }
    c.derive();
    bool ok = true;
    for (const auto& [s, d] : c.unique) ok = ok && (s > skills || d.skillId2 == 0);
    std::map<std::int64_t, std::pair<std::int64_t, std::int64_t>> templateShape;
    for (const auto& d : c.decors) {
      if (d.skillId2 == 0) continue;
      for (auto key : {d.skillId1 * 10 + d.skillLevel1, d.skillId2 * 10 + d.skillLevel2}) {
        auto [it, added] = templateShape.try_emplace(key, d.gemSize, d.decorType);
        ok = ok && it->second == std::pair{d.gemSize, d.decorType};
      }
    }
    if (!ok) continue;
    for (int s = 1; s <= skills; ++s) {
      if (pick(0, 3) > 0) c.needs.push_back({Skill{s, "s"}, pick(1, 3)});
    }
    for (auto& kind : c.slots) {
      const int count = pick(0, 6);
      for (int i = 0; i < count; ++i) ++kind[static_cast<std::size_t>(pick(1, 3))];
    }
    return c;
  }
}

TEST(DecorSolver, OracleAgreesOnSeededInputs) {
  std::mt19937 rng(20240611);
  SolverWorkspace workspace;
  int solvable = 0;
  for (int round = 0; round < 3000; ++round) {
    Case c = randomCase(rng);
    const bool expected = placementExists(c);
    DecorStock stock;
    for (const auto& [skill, level] : c.needs) {
      if (auto u = c.unique.find(skill.id); u != c.unique.end())
        stock.set(u->second, c.stock.at(u->second.gemId));
      if (auto n = c.normal.find(skill.id); n != c.normal.end()) {
        for (const auto& d : n->second) stock.set(d, c.stock.at(d.gemId));
      }
    }
    Solver::FreeSlots slots = c.slots;
    Solver solver(c.needs, stock, slots, c.unique, c.normal, &workspace);
    const bool solved = solver.solve();
    ASSERT_EQ(solved, expected) << "round " << round;
    if (!solved) continue;
    ++solvable;
    EXPECT_EQ(checkPlacement(c, solver.placedDecors(), solver), "") << "round " << round;
  }
  // The seeds give both answers in good number.
  EXPECT_GT(solvable, 300);
  EXPECT_LT(solvable, 2700);
}

// The slot count that rules solves out before the solver runs never rules out one that has a
// placement, and rules out many of those that have none.
SolveBound boundOf(const Case& c) {
  std::vector<std::int64_t> ids;
  std::vector<const GemPrepareData*> decorations;
  for (const auto& [s, level] : c.needs) {
    ids.push_back(s.id);
    if (auto u = c.unique.find(s.id); u != c.unique.end()) decorations.push_back(&u->second);
    if (auto n = c.normal.find(s.id); n != c.normal.end()) {
      for (const auto& d : n->second) decorations.push_back(&d);
    }
  }
  return SolveBound(ids, std::vector<char>(ids.size(), 1), decorations);
}

std::vector<std::int64_t> needsOf(const Case& c) {
  std::vector<std::int64_t> need;
  for (const auto& [s, level] : c.needs) need.push_back(level);
  return need;
}

TEST(SolveBound, RulesOutByTheSlotsOfEachSize) {
  // Skill 1 only comes in size-3 decorations of level 1; skill 2 in a size-1 one.
  const std::vector<GemPrepareData> decors{gem(1, 3, 1, 1), gem(2, 3, 1, 1, 3, 1), gem(3, 1, 2, 1)};
  struct Row {
    std::int64_t need1, need2;
    std::array<std::int64_t, 5> armour;
    bool ruledOut;
  };
  const Row rows[] = {
      {2, 0, {0, 5, 0, 1, 0}, true},   // five small slots cannot take skill 1's decorations
      {2, 0, {0, 0, 0, 2, 0}, false},  // two size-3 slots can
      {2, 0, {0, 0, 0, 1, 3}, true},   // size-4 slots are never filled
      {2, 2, {0, 1, 0, 2, 0}, true},   // together they need four slots
      {2, 2, {0, 2, 0, 2, 0}, false},
  };
  for (const Row& row : rows) {
    Case c(decors, {{1, 9}, {2, 9}, {3, 9}}, {{skill(1), row.need1}, {skill(2), row.need2}},
           {{{0, 0, 0, 0, 0}, row.armour}});
    c.needs.erase(std::remove_if(c.needs.begin(), c.needs.end(), [](const auto& n) { return n.second == 0; }),
                  c.needs.end());
    const SolveBound bound = boundOf(c);
    EXPECT_EQ(bound.rulesOut(needsOf(c), c.slots), row.ruledOut) << row.need1 << " " << row.need2;
    EXPECT_EQ(bound.quicklyRulesOut(needsOf(c), c.slots), row.ruledOut) << row.need1 << " " << row.need2;
    if (row.ruledOut) {
      EXPECT_FALSE(run(c).solved);
    }
  }
}

TEST(SolveBound, NeverRulesOutAPlacement) {
  std::mt19937 rng(20261214);
  SolverWorkspace workspace;
  int ruledOut = 0;
  int unsolvable = 0;
  for (int round = 0; round < 3000; ++round) {
    Case c = randomCase(rng);
    const bool exists = placementExists(c);
    const SolveBound bound = boundOf(c);
    const bool out = bound.rulesOut(needsOf(c), c.slots);
    ASSERT_FALSE(out && exists) << "round " << round;
    // The quick count is the same count with less known: it rules out no more.
    ASSERT_FALSE(bound.quicklyRulesOut(needsOf(c), c.slots) && !out) << "round " << round;
    ASSERT_FALSE(out && run(c, &workspace).solved) << "round " << round;
    unsolvable += exists ? 0 : 1;
    ruledOut += out ? 1 : 0;
  }
  // It settles a good share of the inputs without a placement.
  EXPECT_GT(ruledOut, unsolvable / 4);
}

}  // namespace
