// The keyword search: the matching rule, search texts by language, and the text cache shared by
// every list (no display).
#include <gtest/gtest.h>

#include <memory>

#include "base/flow/flow_dispatcher.h"
#include "base/sdk/core/fuzzy_match.h"
#include "base/sdk/formats/custom_td_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/transcription.h"
#include "domain/wiki/lists/delegates/armors_list_delegate.h"
#include "domain/wiki/lists/keyword_filter.h"
#include "domain/wiki/lists/list_registration.h"
#include "fuzzy_cases.h"
#include "list_tables.h"

namespace {

TEST(KeywordSearch, MatchingRule) {
  for (const FuzzyCase& c : kFuzzyCases) {
    SCOPED_TRACE(std::string(c.text) + " / " + c.pattern);
    EXPECT_EQ(fuzzy::contains(fuzzy::utf16(c.text), fuzzy::utf16(c.pattern)), c.match);
  }
}

class KeywordSearchLists : public ::testing::Test {
 protected:
  void SetUp() override { KeywordFilter::cachedSearchStrings().clear(); }
  void TearDown() override { KeywordFilter::cachedSearchStrings().clear(); }

  std::shared_ptr<ArmorsListDelegate> armorList() {
    auto list = std::make_shared<ArmorsListDelegate>();
    list->init();
    list->parseType("armordata", std::nullopt);
    list->parseFilterParams({});
    return list;
  }
  Ids search(ListDelegate& list, const std::string& keyword) {
    list.applyKeywordFilter(keyword);
    Ids ids = idsOf(list.rows);
    std::sort(ids.begin(), ids.end());
    return ids;
  }

  LocalTexts texts;
  ArmorTables tables{texts};
  ManualFlowQueue flow;
};

TEST_F(KeywordSearchLists, IdsPinyinAndZhuyinFindTheirRows) {
  auto list = armorList();
  // The id is part of every armour text.
  EXPECT_EQ(search(*list, "13"), (Ids{13}));
  // Chinese data: the toneless pinyin of the name; the second language's name as well.
  EXPECT_EQ(search(*list, "toukui"), (Ids{11}));
  EXPECT_EQ(search(*list, "helm"), (Ids{11}));
  // Its series' name and skill are searchable too.
  EXPECT_EQ(search(*list, "xionghuo"), (Ids{11, 12, 16}));
  EXPECT_EQ(search(*list, "gongji2"), (Ids{11}));
  EXPECT_EQ(search(*list, "no such"), Ids{});
  EXPECT_EQ(search(*list, ""), (Ids{11, 12, 13, 14, 15, 16}));

  // Traditional Chinese data also carries the zhuyin (texts are made anew after a reset).
  texts.languages("cht", "en");
  KeywordFilter::cachedSearchStrings().clear();
  const std::string zhuyin = toZhuyin(toPinyin("头盔"));
  EXPECT_FALSE(zhuyin.empty());
  EXPECT_EQ(search(*list, zhuyin), (Ids{11}));
}

TEST_F(KeywordSearchLists, AnArmourTextIsItsSearchName) {
  auto list = armorList();
  const DataTDRow& row = *Cache::getTableRows("armordata").front();
  EXPECT_EQ(list->processor(row, *list), Local::getArmorSearchName(row));
  EXPECT_EQ(list->processor(row, *list).substr(0, 6), "头盔");
}

// A chooser of the same table whose texts are its own.
class OtherTexts : public ArmorsListDelegate {
 public:
  std::string processor(const EntryRow& row, const ListDelegate&) const override { return "other"; }
};

TEST_F(KeywordSearchLists, TheFirstListToSearchARowFixesItsTextForEveryList) {
  auto wiki = armorList();
  search(*wiki, "x");
  EXPECT_EQ(KeywordFilter::cachedSearchStrings().size(), 6U);
  OtherTexts other;
  other.init();
  other.parseType("armordata", std::nullopt);
  // The other list matches the wiki list's texts, not its own.
  EXPECT_EQ(search(other, "other"), Ids{});
  EXPECT_EQ(search(other, "toukui"), (Ids{11}));
  EXPECT_EQ(KeywordFilter::cachedSearchStrings().size(), 6U);
}

// A list over copies of rows (a craft weapon's merged row, say) that it replaces at will.
class CopyList : public ArmorsListDelegate {
 public:
  std::vector<std::unique_ptr<CustomTDRow>> copies;
  ListRows data() const override {
    ListRows rows;
    for (const auto& copy : copies) rows.emplace_back(*copy);
    return rows;
  }
  std::string processor(const EntryRow& row, const ListDelegate&) const override {
    return "copy" + std::to_string(row.id());
  }
};

TEST_F(KeywordSearchLists, AFreedCopyNeverLendsItsTextToTheNextOne) {
  CopyList list;
  list.init();
  list.parseType("armordata", std::nullopt);
  DataTD& armor = Cache::getTable("armordata");
  for (int round = 0; round < 20; ++round) {
    // Each round frees the previous copies and makes copies of other rows, which may well land
    // at the freed addresses.
    list.copies.clear();
    const std::int64_t id = 11 + round % 6;
    list.copies.push_back(std::make_unique<CustomTDRow>(CustomTDRow::from(armor.getRowByID(id))));
    EXPECT_EQ(search(list, "copy" + std::to_string(id)), (Ids{id})) << "round " << round;
  }
}

TEST_F(KeywordSearchLists, ResettingTheGameDataCacheEmptiesTheTexts) {
  CacheStartup startup;
  addListDelegates(startup);
  Cache::setStartup(std::move(startup));
  auto list = armorList();
  search(*list, "a");
  EXPECT_GT(KeywordFilter::cachedSearchStrings().size(), 0U);
  Cache::resetCache();
  EXPECT_EQ(KeywordFilter::cachedSearchStrings().size(), 0U);
  Cache::setStartup({});
}

}  // namespace
