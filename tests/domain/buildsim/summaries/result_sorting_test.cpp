// The results page's ordering: the eleven criteria, ticked ones in the user's order, one
// direction, stable ties, and moving a criterion the way a dragged row drops.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>
#include <string>
#include <vector>

#include "domain/buildsim/summaries/result_sorter.h"

namespace {

// Nine cells of free slots per result; resultOf copies all nine into emptySlots but leaves cell 0
// out of emptySlotSum.
struct Figures {
  std::int64_t defence = 0;
  std::int64_t fire = 0;
  std::array<std::int64_t, 9> empty{};
};

// A summarised result with the given figures.
std::shared_ptr<GearBuildSummary> resultOf(const Figures& f) {
  auto s = std::make_shared<GearBuildSummary>(GearBuild{});
  s->summarized = true;
  s->defence = f.defence;
  s->resists[0] = f.fire;
  s->emptySlots = f.empty;
  // Starting at 1 keeps cell 0 out of the sum, so {3, 2, 1, 0, ...} gives 3, not 6.
  for (std::size_t i = 1; i < f.empty.size(); ++i) s->emptySlotSum += f.empty[i];
  return s;
}

// Maps each sorted entry back to its index in original by pointer identity, so a result reads as a
// permutation such as {1, 3, 2, 0}; an entry that is not found would show as original.size().
std::vector<int> orderOf(const GearBuildSummaryList& sorted, const GearBuildSummaryList& original) {
  std::vector<int> order;
  for (const auto& s : sorted)
    order.push_back(static_cast<int>(std::find(original.begin(), original.end(), s) - original.begin()));
  return order;
}

// The default order by kind and parameter.
std::vector<std::string> kindsOf(const Sorter& sorter) {
  std::vector<std::string> kinds;
  for (const auto& c : sorter.comparators) {
    // The checks are separate ifs, so the default test's eleven names also show that each
    // comparator matches exactly one of these types.
    if (dynamic_cast<BuildDefenceComparator*>(c.get())) kinds.push_back("defence");
    if (dynamic_cast<BuildSumEmptySlotsComparator*>(c.get())) kinds.push_back("sum");
    if (dynamic_cast<BuildLevel2AndBetterEmptySlotsComparator*>(c.get())) kinds.push_back("lv2+");
    if (auto* l = dynamic_cast<BuildLevelEmptySlotsComparator*>(c.get()))
      kinds.push_back("lv" + std::to_string(l->level));
    if (auto* r = dynamic_cast<BuildResistComparator*>(c.get()))
      kinds.push_back("res" + std::to_string(r->element));
  }
  return kinds;
}

TEST(ResultSorting, DefaultOrderIsElevenUntickedDescending) {
  Sorter sorter;
  EXPECT_FALSE(sorter.ascending);
  EXPECT_EQ(kindsOf(sorter), (std::vector<std::string>{"defence", "sum", "lv2+", "lv1", "lv2", "lv3", "res0",
                                                       "res1", "res2", "res3", "res4"}));
  for (const auto& c : sorter.comparators) EXPECT_FALSE(c->checked);
  // A reset undoes ticks and moves.
  sorter.comparators[3]->checked = true;
  // Target 11 is one past the last row, so defence moves to the bottom; reset must bring it back
  // to the top and clear the tick.
  sorter.reorder(0, 11);
  sorter.reset();
  EXPECT_EQ(kindsOf(sorter)[0], "defence");
  for (const auto& c : sorter.comparators) EXPECT_FALSE(c->checked);
}

TEST(ResultSorting, TickedCriteriaDecideInOrderInEitherDirection) {
  const GearBuildSummaryList original = {
      resultOf({.defence = 10, .fire = 1}), resultOf({.defence = 30, .fire = 0}),
      resultOf({.defence = 10, .fire = 5}), resultOf({.defence = 20, .fire = 9})};
  Sorter sorter;
  GearBuildSummaryList list = original;
  sorter.applySort(list);
  EXPECT_EQ(orderOf(list, original), (std::vector<int>{0, 1, 2, 3})) << "nothing ticked";

  sorter.comparators[0]->checked = true;  // defence
  sorter.comparators[6]->checked = true;  // fire resistance
  sorter.applySort(list);
  // Defence decides first (30, 20, then 10 twice), and fire breaks the tie between index 2 (fire
  // 5) and index 0 (fire 1).
  EXPECT_EQ(orderOf(list, original), (std::vector<int>{1, 3, 2, 0}));
  sorter.ascending = true;
  sorter.applySort(list);
  // Ascending turns both criteria around: among the two 10s, fire 1 (index 0) now precedes fire 5
  // (index 2).
  EXPECT_EQ(orderOf(list, original), (std::vector<int>{0, 2, 3, 1}));

  // Fire first once moved to the top.
  sorter.ascending = false;
  sorter.reorder(6, 0);
  sorter.applySort(list);
  // Fire alone decides (9, 5, 1, 0), because no two fire values tie and defence is never reached.
  EXPECT_EQ(orderOf(list, original), (std::vector<int>{3, 2, 0, 1}));
}

TEST(ResultSorting, SlotCriteriaAndStableTies) {
  // Equal totals before and after decorations would tie; the free slots differ.
  const GearBuildSummaryList original = {
      resultOf({.empty = {3, 1, 0, 0, 0, 0, 0, 0, 0}}), resultOf({.empty = {3, 2, 1, 0, 0, 0, 0, 0, 0}}),
      resultOf({.empty = {3, 0, 0, 0, 0, 0, 0, 0, 0}}), resultOf({.empty = {3, 3, 0, 0, 0, 0, 0, 0, 0}}),
      resultOf({.empty = {3, 0, 0, 2, 1, 0, 0, 0, 0}}), resultOf({.empty = {3, 1, 0, 0, 0, 0, 0, 0, 0}})};
  struct Case {
    std::size_t position;
    std::vector<int> order;
  };
  // Each case ticks one criterion in a fresh sorter and sorts descending. Rows 0 and 5 are
  // identical, so stability keeps 0 ahead of 5 in every case, and cell 0, which is 3 everywhere,
  // decides nothing.
  for (const Case& c : {Case{1, {1, 3, 4, 0, 5, 2}},     // all free slots: 3, 3, 3, 1, 1, 0
                        Case{2, {4, 1, 0, 2, 3, 5}},     // sizes 2-4: 3, 1, then ties in search order
                        Case{3, {3, 1, 0, 5, 2, 4}}}) {  // size 1: 3, 2, 1, 1, 0, 0
    SCOPED_TRACE(c.position);
    Sorter sorter;
    sorter.comparators[c.position]->checked = true;
    GearBuildSummaryList list = original;
    sorter.applySort(list);
    EXPECT_EQ(orderOf(list, original), c.order);
  }
}

TEST(ResultSorting, ReorderDropsTheWayADraggedRowDoes) {
  Sorter sorter;
  const auto first = sorter.comparators.front();
  const auto last = sorter.comparators.back();
  // 11 is one past the end, so the first row drops last and the count stays 11. Moving from 10 to
  // 0 restores it, and a second move from 10 brings the old last row to the top.
  sorter.reorder(0, 11);
  EXPECT_EQ(sorter.comparators.back(), first);
  EXPECT_EQ(sorter.comparators.size(), 11u);
  sorter.reorder(10, 0);
  EXPECT_EQ(sorter.comparators.front(), first);
  sorter.reorder(10, 0);
  EXPECT_EQ(sorter.comparators.front(), last);
  // Down by one: before the row two below.
  Sorter other;
  const auto top = other.comparators[0];
  const auto second = other.comparators[1];
  // Target 2 means before the row at index 2; with the moved row taken out, it lands at index 1.
  other.reorder(0, 2);
  EXPECT_EQ(other.comparators[1], top);
  EXPECT_EQ(other.comparators[0], second);
  other.reorder(99, 0);  // nothing there: no change
  EXPECT_EQ(other.comparators[1], top);
}

}  // namespace
