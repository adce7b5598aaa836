// The list delegate's route steps, re-filter order, jump and highlight, over small in-memory
// tables (no display).
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "base/flow/flow_dispatcher.h"
#include "domain/filters/equipment_filters.h"
#include "domain/wiki/lists/delegates/armors_list_delegate.h"
#include "domain/wiki/lists/general_wiki_list_delegate.h"
#include "domain/wiki/lists/keyword_filter.h"
#include "list_tables.h"
#include "support/console_capture.h"

namespace {

std::shared_ptr<ArmorsListDelegate> openArmor(const ListQuery& query) {
  auto delegate = std::make_shared<ArmorsListDelegate>();
  delegate->init();
  delegate->parseType("armordata", std::nullopt);
  delegate->parseDelegateParams(query);
  delegate->parseFilterParams(query);
  delegate->applyFilters();
  return delegate;
}

// A filter that keeps every row and writes down that it ran.
class RecordingFilter : public Filter {
 public:
  explicit RecordingFilter(std::vector<std::string>& calls) : calls_(calls) {}
  ListRows apply(const ListRows& rows, const ListDelegateBase*) const override {
    calls_.push_back("filter");
    return rows;
  }
  std::string_view filterKey() const override { return "record"; }

 private:
  std::vector<std::string>& calls_;
};

// A list whose steps write down when they run, with the console lines among them.
class RecordingList : public ListDelegate {
 public:
  std::vector<std::string> calls;
  ListRows data() const override { return tableRows("armordata"); }
  void initFilters() override { filters = {std::make_shared<RecordingFilter>(calls)}; }
  std::string processor(const EntryRow& row, const ListDelegate&) const override {
    const_cast<RecordingList*>(this)->calls.push_back("keyword");
    return std::to_string(row.id());
  }
  void organize(ListRows& rows) const override {
    const_cast<RecordingList*>(this)->calls.push_back("organize");
  }
  std::optional<ListGroups> countGroups(const ListRows& rows) const override {
    const_cast<RecordingList*>(this)->calls.push_back("groups");
    return std::nullopt;
  }
};

class ListDelegateCore : public ::testing::Test {
 protected:
  // Each test's tables are new rows, which may reuse the addresses of the last test's rows: the
  // shared search texts go with the tables, as they go with the game-data cache in the program.
  void SetUp() override { KeywordFilter::cachedSearchStrings().clear(); }

  LocalTexts texts;
  ArmorTables tables{texts};
  ManualFlowQueue flow;
};

TEST_F(ListDelegateCore, WithoutAQueryEveryRowShowsInTheListOrder) {
  auto armor = openArmor({});
  // "_Index" descending, then id ascending.
  EXPECT_EQ(idsOf(armor->rows), (Ids{12, 13, 15, 11, 16, 14}));
  EXPECT_FALSE(armor->groups);
  EXPECT_FALSE(armor->anyFilterOn());
  // The armour list has no starred-entries filter, so no star button.
  EXPECT_EQ(armor->starFilter(), nullptr);

  // A table without a delegate of its own: its rows in table order, no filters, the wiki title.
  GeneralWikiListDelegate general;
  general.init();
  general.parseType("armordata", std::nullopt);
  general.parseFilterParams({});
  general.applyFilters();
  EXPECT_EQ(idsOf(general.rows), (Ids{11, 12, 13, 14, 15, 16}));
  EXPECT_FALSE(general.hasFilters());
}

TEST_F(ListDelegateCore, QueryPresetsFiltersByTheirKeys) {
  auto armor = openArmor({{"rare", "3,5"}, {"part", "0"}, {"nothing", "1"}});
  EXPECT_EQ(idsOf(armor->rows), (Ids{13, 11, 14}));
  EXPECT_TRUE(armor->anyFilterOn());
  // A later opening without the query resets them all.
  armor->parseFilterParams({});
  armor->applyFilters();
  EXPECT_EQ(armor->rows.size(), 6U);
  EXPECT_FALSE(armor->anyFilterOn());
  // Values that are no integers read as 0: rarity 0 keeps nothing here.
  armor->parseFilterParams({{"rare", "x"}});
  armor->applyFilters();
  EXPECT_TRUE(armor->rows.empty());
}

TEST_F(ListDelegateCore, KeywordParameterSetsAndSwitchesTheKeywordFilter) {
  auto armor = openArmor({{"keyword", "a14"}});
  ASSERT_TRUE(armor->filterKeyword);
  EXPECT_TRUE(armor->filterKeyword->filterOn);
  EXPECT_EQ(armor->filterKeyword->keyword, "a14");
  // The keyword applies whether the filter is on or not; "14" is in row 14's search text.
  armor->applyKeywordFilter("14");
  EXPECT_EQ(idsOf(armor->rows), (Ids{14}));
  armor->parseFilterParams({});
  EXPECT_FALSE(armor->filterKeyword->filterOn);
  EXPECT_EQ(armor->filterKeyword->keyword, "");
}

TEST_F(ListDelegateCore, ApplyFiltersRunsFiltersThenKeywordThenOrderThenGroups) {
  RecordingList list;
  list.init();
  list.parseType("armordata", std::nullopt);
  list.filters[0]->filterOn = true;
  list.filterKeyword->keyword = "1";
  ConsoleSink previous = setConsoleSink([&](std::string_view line) {
    if (line == "list delegate: mainType: armordata") list.calls.push_back("console");
  });
  list.applyFilters();
  setConsoleSink(std::move(previous));
  // The keyword composes one text per row (six rows), each after the console line.
  std::vector<std::string> expected{"filter", "console"};
  for (int i = 0; i < 6; ++i) expected.push_back("keyword");
  expected.push_back("organize");
  expected.push_back("groups");
  EXPECT_EQ(list.calls, expected);
  // A filter that is off does not run.
  list.calls.clear();
  list.filters[0]->filterOn = false;
  list.filterKeyword->keyword.clear();
  list.applyFilters();
  EXPECT_EQ(list.calls, (std::vector<std::string>{"organize", "groups"}));
}

TEST_F(ListDelegateCore, ParseFilterParamsWritesItsConsoleLine) {
  auto armor = openArmor({});
  ConsoleLines console;
  armor->parseFilterParams({{"part", "1"}});
  EXPECT_NE(std::find(console.lines.begin(), console.lines.end(), "parseFilterParams: {part: 1} filters: 4"),
            console.lines.end());
}

TEST_F(ListDelegateCore, JumpToAnUnknownIdChangesNothing) {
  auto armor = openArmor({{"part", "0"}});
  armor->setHighlight(13);
  armor->gridController.index = 1;
  flow.drain();
  armor->jumpTo(12);  // filtered out (part 1)
  armor->jumpTo(999);
  EXPECT_EQ(armor->highlight, 13);
  EXPECT_EQ(armor->gridController.index, 1);
  // A shown id: its row becomes the target and the highlight.
  armor->jumpTo(14);
  EXPECT_EQ(armor->gridController.index, 3);  // 13 15 11 14
  EXPECT_EQ(armor->highlight, 14);
  // A group header's code is taken as it is.
  armor->jumpTo(-5);
  EXPECT_EQ(armor->gridController.index, -5);
}

TEST_F(ListDelegateCore, SetHighlightFiresExactlyTheTwoCardSignals) {
  auto armor = openArmor({});
  std::map<std::int64_t, int> fired;
  std::vector<FlowSubscription> subs;
  for (const std::int64_t id : {11, 12, 13, 14, 15, 16})
    subs.push_back(armor->state(id).controller().listen([&fired, id] { ++fired[id]; }));
  armor->setHighlight(12);
  flow.drain();
  EXPECT_EQ(fired, (std::map<std::int64_t, int>{{12, 1}}));
  fired.clear();
  armor->setHighlight(15);
  flow.drain();
  EXPECT_EQ(fired, (std::map<std::int64_t, int>{{12, 1}, {15, 1}}));
}

TEST_F(ListDelegateCore, CountGroupsGivesRunsAndAnEmptyRun) {
  ListRows none;
  EXPECT_EQ(countGroupRuns(none, [](const EntryRow&) { return 0; }), (ListGroups{{-1, 0}}));
  auto armor = openArmor({});
  const ListGroups runs = countGroupRuns(armor->rows, [](const EntryRow& r) { return r.id() < 14 ? 1 : 2; });
  // 12 13 | 15 | 11 | 16 | 14
  EXPECT_EQ(runs, (ListGroups{{1, 2}, {2, 1}, {1, 1}, {2, 2}}));
}

TEST_F(ListDelegateCore, AnAddressSubTypeNamesOnlyATableOfTheListsKind) {
  auto armor = openArmor({});
  armor->parseType("armordata", std::string("armorseriesdata"));
  armor->applyFilters();
  EXPECT_TRUE(armor->rows.empty());
  armor->parseType("armordata", std::nullopt);
  armor->applyFilters();
  EXPECT_EQ(armor->rows.size(), 6U);
}

}  // namespace
