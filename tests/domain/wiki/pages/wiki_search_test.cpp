// The global search: the similarity ratio against a plain dynamic-programming oracle, the search
// texts of the rows, matching, ranking, the history, the reset with the game-data cache, and
// queries from outside (an emoji, a long paste).
#include <gtest/gtest.h>

#include <random>

#include "domain/gamedata/cache.h"
#include "domain/gamedata/cache_startup.h"
#include "domain/gamedata/game_tables.h"
#include "domain/gamedata/local_texts.h"
#include "domain/wiki/pages/fuzzy_ratio.h"
#include "domain/wiki/pages/wiki_search_index.h"

namespace {

// The longest common subsequence by the textbook table.
std::size_t oracleLcs(std::u16string_view a, std::u16string_view b) {
  std::vector<std::size_t> prev(b.size() + 1, 0), cur(b.size() + 1, 0);
  for (std::size_t i = 1; i <= a.size(); ++i) {
    for (std::size_t j = 1; j <= b.size(); ++j) {
      cur[j] = a[i - 1] == b[j - 1] ? prev[j - 1] + 1 : std::max(prev[j], cur[j - 1]);
    }
    std::swap(prev, cur);
  }
  return prev[b.size()];
}

// 100 × (n − d) / n with d the insertions and deletions, rounded half up, in doubles.
int oracleRatio(std::u16string_view a, std::u16string_view b) {
  const double n = static_cast<double>(a.size() + b.size());
  if (n == 0) return 100;
  const double d = n - 2.0 * static_cast<double>(oracleLcs(a, b));
  return static_cast<int>(std::floor(100.0 * (n - d) / n + 0.5));
}

TEST(FuzzyRatio, MatchesTheOracleOnATable) {
  const struct {
    std::u16string a;
    std::u16string b;
    int ratio;
  } cases[] = {
      {u"abc", u"abc", 100},
      {u"", u"", 100},
      {u"abc", u"", 0},
      {u"ab", u"abc", 80},
      {u"abc", u"abcdefghijklm", 38},  // 37.5 rounds up
      {u"ABC", u"abc", 0},             // the ratio keeps case
      {u"foo12", u"FooFoo12", 62},     // F and f differ: 2 × 4 / 13
      {u"火龙", u"火龙hl", 67},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(fuzzyRatio(c.a, c.b), c.ratio);
    EXPECT_EQ(oracleRatio(c.a, c.b), c.ratio);
    EXPECT_EQ(fuzzyRatio(c.b, c.a), c.ratio);
  }
}

TEST(FuzzyRatio, MatchesTheOracleOnSeededRandomPairs) {
  std::mt19937 random(20240611);
  // Few letters, so that subsequences are long; a surrogate pair and a Han character among them.
  const std::u16string alphabet = u"abcAB中\xD83D\xDE00 ";
  const auto text = [&](std::size_t length) {
    std::u16string out;
    for (std::size_t i = 0; i < length; ++i) out += alphabet[random() % alphabet.size()];
    return out;
  };
  for (int round = 0; round < 300; ++round) {
    // Queries across one, two and three machine words.
    const std::u16string query = text(random() % 200);
    const std::u16string target = text(random() % 300);
    const RatioQuery prepared(query);
    ASSERT_EQ(prepared.lcs(target), oracleLcs(query, target)) << round;
    ASSERT_EQ(prepared.ratio(target), oracleRatio(query, target)) << round;
  }
}

// Small tables of every kind the sources read, with names in two languages.
class GlobalSearch : public ::testing::Test {
 protected:
  void SetUp() override {
    WikiSearchIndex::reset();
    texts.languages("en", "en");
  }
  void TearDown() override { WikiSearchIndex::reset(); }

  // A monster named `name` (both languages).
  void monsters(const std::vector<std::pair<std::int64_t, std::string>>& rows) {
    std::vector<std::vector<TdValue>> enemies, monsters;
    for (const auto& [id, name] : rows) {
      const std::string key = "em_" + std::to_string(id);
      enemies.push_back({I(id), S(key)});
      monsters.push_back({I(id)});
      texts.current(key, name).second(key, name);
    }
    data.add("enemydata", {{"id", "INT"}, {"_EnemyName", "STR"}}, enemies);
    data.add("monsters", {{"id", "INT"}}, monsters);
  }
  void items(const std::vector<std::pair<std::int64_t, std::string>>& rows) {
    std::vector<std::vector<TdValue>> table;
    for (const auto& [id, name] : rows) {
      const std::string key = "it_" + std::to_string(id);
      table.push_back({I(id), S(key)});
      texts.current(key, name).second(key, name);
    }
    data.add("itemdata", {{"id", "INT"}, {"_RawName", "STR"}}, table);
  }
  static std::vector<std::int64_t> ids(const std::vector<WikiSearchHit>& hits) {
    std::vector<std::int64_t> out;
    for (const auto& hit : hits) out.push_back(std::get<std::int64_t>(hit.row->id()));
    return out;
  }

  LocalTexts texts;
  GameTables data;
};

TEST_F(GlobalSearch, NameSecondNameAndIdInOrder) {
  monsters({{12, "Foo"}});
  const DataTDRow& foo = *Cache::getTableRows("monsters").front();
  EXPECT_EQ(WikiSearchIndex::searchText(0, foo), u"FooFoo12");
  EXPECT_EQ(ids(WikiSearchIndex::search(u"foo12")), std::vector<std::int64_t>{12});
  EXPECT_TRUE(WikiSearchIndex::search(u"21").empty());
  // Gaps allowed, case ignored.
  monsters({{7, "xaybzc"}});  // new tables: what a cache start does
  Cache::tables = {};
  WikiSearchIndex::reset();
  EXPECT_EQ(ids(WikiSearchIndex::search(u"ABC")), std::vector<std::int64_t>{7});
  // Blanks must meet blanks.
  EXPECT_TRUE(WikiSearchIndex::search(u"x a").empty());
}

TEST_F(GlobalSearch, ChineseNamesBringPinyinAndInitials) {
  texts.languages("chs", "en");
  data.add("enemydata", {{"id", "INT"}, {"_EnemyName", "STR"}}, {{I(5), S("em_5")}});
  data.add("monsters", {{"id", "INT"}}, {{I(5)}});
  texts.current("em_5", "张三平G级").second("em_5", "Zed");
  const DataTDRow& row = *Cache::getTableRows("monsters").front();
  EXPECT_EQ(WikiSearchIndex::searchText(0, row), u"张三平G级ZedzhangsanpingGjizsp G j5");
  EXPECT_EQ(ids(WikiSearchIndex::search(u"zsp")), std::vector<std::int64_t>{5});
  EXPECT_EQ(ids(WikiSearchIndex::search(u"zsp g")), std::vector<std::int64_t>{5});
}

TEST_F(GlobalSearch, ASkillIsFoundByALevelsName) {
  data.add("skillcommondata", {{"id", "INT"}, {"_skillName", "STR"}}, {{I(3), S("sk_3")}});
  data.add("skilldata", {{"id", "INT"}, {"_skillName", "STR"}}, {{I(31), S("lv_1")}, {I(32), S("lv_2")}});
  texts.current("sk_3", "Guard").current("lv_1", "Steady").current("lv_2", "Fortress");
  DataTDRow& skill = Cache::getTable("skillcommondata").getRowByID(3);
  skill.extMap()["skilldata"] = Cache::getTableRows("skilldata");
  EXPECT_EQ(ids(WikiSearchIndex::search(u"fortress")), std::vector<std::int64_t>{3});
}

TEST_F(GlobalSearch, AMapIsFoundByItsStagesName) {
  // The "maps" rows are keyed by stage; the first stage's name is an interface text.
  const std::int64_t stage = -1226157568;
  data.add("maps", {{"id", "INT"}}, {{I(stage)}});
  texts.current("RefEnvironment_0000_0000", "Windward Plains");
  const std::vector<WikiSearchHit> hits = WikiSearchIndex::search(u"windward");
  ASSERT_EQ(ids(hits), std::vector<std::int64_t>{stage});
  EXPECT_EQ(hits[0].table, "maps");
}

TEST_F(GlobalSearch, BestRatioFirstTiesInSourceAndRowOrder) {
  monsters({{12, "Foo"}, {13, "Foo"}});
  items({{12, "Fo"}, {14, "Foo"}});
  // Monsters "FooFoo12" and "FooFoo13" rank 77 against foo1… the item "FoFo12" ranks 91.
  const std::vector<WikiSearchHit> hits = WikiSearchIndex::search(u"Foo12");
  ASSERT_EQ(ids(hits), (std::vector<std::int64_t>{12, 12}));
  EXPECT_EQ(hits[0].table, "itemdata");
  EXPECT_EQ(hits[0].ratio, 91);
  EXPECT_EQ(hits[1].table, "monsters");
  EXPECT_EQ(hits[1].ratio, 77);
  // The short item text first (67); then three texts of equal length (55): monsters before
  // items, row order inside a source.
  const std::vector<WikiSearchHit> ties = WikiSearchIndex::search(u"Foo");
  ASSERT_EQ(ids(ties), (std::vector<std::int64_t>{12, 12, 13, 14}));
  EXPECT_EQ(ties[0].ratio, 67);
  for (std::size_t i = 1; i < 4; ++i) EXPECT_EQ(ties[i].ratio, 55);
  EXPECT_EQ(ties[0].table, "itemdata");
  EXPECT_EQ(ties[1].table, "monsters");
  EXPECT_EQ(ties[2].table, "monsters");
  EXPECT_EQ(ties[3].table, "itemdata");
}

TEST_F(GlobalSearch, HistoryNewestFirstWithoutOtherPagesOrVanishedRows) {
  monsters({{12, "Foo"}, {13, "Bar"}});
  const std::vector<std::string> history = {
      "app://enddrawer/detail/monsters?id=12", "app://enddrawer/shop_items?id=3",
      "app://enddrawer/detail/monsters?id=99", "app://enddrawer/meals",
      "app://enddrawer/detail/no_such?id=1",   "not a url at all:%%%",
      "app://enddrawer/detail/monsters?id=13",
  };
  // Only tables with an entry descriptor count.
  Cache::handlers["monsters"] = DataEntryHandler{std::make_shared<DataEntryBase>()};
  EXPECT_EQ(ids(WikiSearchIndex::history(history)), (std::vector<std::int64_t>{13, 12}));
  Cache::handlers = {};
  EXPECT_TRUE(WikiSearchIndex::history(history).empty());
}

TEST_F(GlobalSearch, TheCacheStartEmptiesTheTexts) {
  monsters({{12, "Foo"}});
  CacheStartup saved = Cache::startup();
  CacheStartup startup = saved;
  WikiSearchIndex::addSearchReset(startup);
  Cache::setStartup(startup);
  ASSERT_EQ(WikiSearchIndex::search(u"foo").size(), 1u);
  EXPECT_EQ(WikiSearchIndex::cachedCount(), 1u);
  texts.current("em_12", "Qux").second("em_12", "Qux");
  Cache::resetCache();
  EXPECT_EQ(WikiSearchIndex::cachedCount(), 0u);
  EXPECT_TRUE(WikiSearchIndex::search(u"foo").empty());
  EXPECT_EQ(WikiSearchIndex::search(u"qux").size(), 1u);
  Cache::setStartup(saved);
}

TEST_F(GlobalSearch, AnyTypedTextGivesAListOrNone) {
  monsters({{12, "Foo"}, {13, "F\xF0\x9F\x98\x80o"}});
  EXPECT_EQ(ids(WikiSearchIndex::search(u"\xD83D\xDE00")), std::vector<std::int64_t>{13});
  EXPECT_TRUE(WikiSearchIndex::search(u"\xD83D").size() == 1u);  // half a pair is a code unit too
  EXPECT_TRUE(WikiSearchIndex::search(std::u16string(u"\x0001\x0007\n")).empty());
  std::u16string paste;
  for (int i = 0; i < 10000; ++i) paste += static_cast<char16_t>(u'a' + i % 26);
  EXPECT_TRUE(WikiSearchIndex::search(paste).empty());
  // A short text of many words against a long row text.
  EXPECT_EQ(ids(WikiSearchIndex::search(u"o")), (std::vector<std::int64_t>{12, 13}));
}

}  // namespace
