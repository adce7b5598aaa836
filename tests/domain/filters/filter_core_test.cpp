// The filter base: comparisons, the query form of values, and how a list combines its filters.
#include <gtest/gtest.h>

#include "domain/filters/comp.h"
#include "domain/filters/equipment_filters.h"
#include "domain/filters/filter_fixture.h"
#include "domain/filters/monster_filters.h"

namespace {

// The cases fix the comparison by index. 0 holds for 1 against 2 but not for equal values, and 4
// holds for 3 against 2 but not for equal values. 3 holds for 3 against 2 but not for 1 against 2.
// 1 and 2 hold for equal values, and any index outside 0 to 4, such as -1 or 5, is false.
TEST(FilterCore, CompareByIndex) {
  struct Case {
    std::int64_t lhs, rhs, index;
    bool result;
  };
  const Case cases[] = {
      {2, 2, 1, true}, {2, 2, 2, true}, {2, 2, 0, false}, {2, 2, 4, false},  {1, 2, 0, true},
      {3, 2, 4, true}, {3, 2, 3, true}, {1, 2, 3, false}, {2, 2, -1, false}, {2, 2, 5, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Comp::compare(c.lhs, c.rhs, c.index), c.result) << c.lhs << " " << c.rhs << " " << c.index;
  }
  // The text form carries the enum's name as a prefix.
  EXPECT_EQ(toString(CompType::LessEq), "CompType.LessEq");
  EXPECT_EQ(toString(CompType::Greater), "CompType.Greater");
  EXPECT_STREQ(Comp::symbols()[3], ">=");
}

TEST(FilterCore, QueryValues) {
  // Parsing splits on commas. An empty query yields a single 0, and a field that is empty, not a
  // number or too large for 64 bits becomes 0, while a minus sign is kept.
  EXPECT_EQ(Filter::parseValues(""), (FilterValues{0}));
  EXPECT_EQ(Filter::parseValues("3,x,5"), (FilterValues{3, 0, 5}));
  EXPECT_EQ(Filter::parseValues("7"), (FilterValues{7}));
  EXPECT_EQ(Filter::parseValues("-3,,4"), (FilterValues{-3, 0, 4}));
  EXPECT_EQ(Filter::parseValues("99999999999999999999"), (FilterValues{0}));
}

class FilterCoreRows : public ::testing::Test {
 protected:
  GameTables tables;
  DataTD& items =
      tables.add("itemdata", {{"id", "INT"}, {"_Rare", "INT"}, {"dlc", "INT"}},
                 {{I(1), I(18), I(0)}, {I(2), I(17), I(1)}, {I(3), I(18), I(1)}, {I(4), I(16), I(0)}});
};

TEST_F(FilterCoreRows, FiltersThatAreOnCombineByAnd) {
  const ListRows rows = rowsOf(items);
  // Each filter that is on runs over the previous one's output. Rarity 0 keeps _Rare 18 (items 1
  // and 3) and DLC 1 keeps items 2 and 3, so only item 3 survives.
  FilterList filters = {RarityFilter::item(), std::make_shared<DlcFilter>()};
  filters[0]->values = {0};
  filters[1]->values = {1};
  filters[0]->checkFilter(true);
  filters[1]->checkFilter(true);
  ListRows result = rows;
  for (const auto& filter : filters) {
    // Only checkFilter(true) turns filterOn on; a filter left off is skipped here.
    if (filter->filterOn) result = filter->apply(result, nullptr);
  }
  EXPECT_EQ(idsOf(result), (Ids{3}));
  // The input list is left as it was.
  EXPECT_EQ(idsOf(rows), (Ids{1, 2, 3, 4}));
}

TEST_F(FilterCoreRows, ResetRestoresDefaultsAndSwitchesOff) {
  DlcFilter dlc;
  dlc.values = {};
  dlc.checkFilter(true);
  EXPECT_TRUE(dlc.apply(rowsOf(items), nullptr).empty());  // a membership kind with nothing chosen
  // reset both switches the filter off and restores 0, 1, which keeps every row.
  dlc.reset();
  EXPECT_FALSE(dlc.filterOn);
  EXPECT_EQ(dlc.values, (FilterValues{0, 1}));
  EXPECT_EQ(idsOf(dlc.apply(rowsOf(items), nullptr)), (Ids{1, 2, 3, 4}));
}

}  // namespace
