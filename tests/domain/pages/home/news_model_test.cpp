// The home tab's decisions without a display: tiers, columns and heights of the news grid, where
// article links go, the news cache's states and the first-run languages.
#include <gtest/gtest.h>

#include "domain/pages/home/first_run_languages.h"
#include "domain/pages/home/news_cache.h"
#include "domain/pages/home/news_layout.h"
#include "domain/pages/home/news_links.h"

namespace news_layout {
namespace {

constexpr int xs = 0, sm = 1, md = 2, lg = 3, xl = 4;

TEST(NewsLayout, ColumnsPerWidthClass) {
  const struct {
    int widthClass, big, middle, small;
  } cases[] = {{xs, 1, 2, 1}, {sm, 2, 3, 2}, {md, 3, 5, 2}, {lg, 4, 7, 3},
               {xl, 5, 8, 4}, {-1, 1, 2, 1}, {9, 5, 8, 4}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.widthClass);
    const Columns columns = columnsFor(c.widthClass);
    EXPECT_EQ(columns.big, c.big);
    EXPECT_EQ(columns.middle, c.middle);
    EXPECT_EQ(columns.small, c.small);
  }
}

TEST(NewsLayout, TiersFillBigThenMiddleThenSmall) {
  const struct {
    int count, widthClass, big, middle, small;
  } cases[] = {
      {1, xs, 1, 0, 0},  // one item fills the big tier alone
      {20, lg, 4, 7, 9}, {20, md, 3, 5, 12}, {3, md, 3, 0, 0},
      {5, md, 3, 2, 0},  {0, xl, 0, 0, 0},   {-3, xs, 0, 0, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.count << " items, class " << c.widthClass);
    const Tiers tiers = tiersFor(c.count, columnsFor(c.widthClass));
    EXPECT_EQ(tiers.big, c.big);
    EXPECT_EQ(tiers.middle, c.middle);
    EXPECT_EQ(tiers.small, c.small);
  }
}

TEST(NewsLayout, HeightsFollowTheWindowWidth) {
  // 1280 wide is class md: 3 big and 5 middle columns of 16:9 pictures sharing the width.
  const Heights h = heightsFor(1280, columnsFor(md));
  EXPECT_DOUBLE_EQ(h.bigImage, 240);
  EXPECT_DOUBLE_EQ(h.middleImage, 144);
  EXPECT_DOUBLE_EQ(h.bigTile, 380);
  EXPECT_DOUBLE_EQ(h.middleTile, 284);
  EXPECT_DOUBLE_EQ(h.smallTile, 140);
  const Heights narrow = heightsFor(500, columnsFor(xs));
  EXPECT_DOUBLE_EQ(narrow.bigImage, 281.25);
  EXPECT_DOUBLE_EQ(narrow.middleImage, 140.625);
}

TEST(NewsLayout, GridHeightCountsRowsGapsAndMargins) {
  EXPECT_EQ(gridHeight(0, 3, 140), 0);  // a tier without items takes no space
  EXPECT_EQ(gridHeight(1, 3, 140), 2 + 140 + 2);
  EXPECT_EQ(gridHeight(9, 3, 140), 2 + 3 * 140 + 2 * 2 + 2);
  EXPECT_EQ(gridHeight(10, 3, 140), 2 + 4 * 140 + 3 * 2 + 2);
}

TEST(NewsLayout, LinkClassification) {
  const struct {
    const char* target;
    NewsLinkKind kind;
  } cases[] = {
      {"https://www.example.com/news", NewsLinkKind::web},
      {"http://127.0.0.1/page", NewsLinkKind::web},
      {"  HTTPS://Example.com", NewsLinkKind::web},
      {"app://wiki/list/monsters", NewsLinkKind::app},
      {"mailto:feedback@ollaro.example", NewsLinkKind::none},
      {"", NewsLinkKind::none},
      {"javascript:alert(1)", NewsLinkKind::none},
      {"file:///etc/passwd", NewsLinkKind::none},
      {"httpx://example.com", NewsLinkKind::none},
      {"/relative/page", NewsLinkKind::none},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.target);
    EXPECT_EQ(classifyNewsLink(c.target), c.kind);
  }
}

NewsDetail item(std::int64_t id) {
  NewsDetail n;
  n.id = id;
  n.title = "item " + std::to_string(id);
  return n;
}

class NewsCacheTest : public testing::Test {
 protected:
  void SetUp() override { NewsCache::clear(); }
  void TearDown() override { NewsCache::clear(); }
  static std::vector<std::int64_t> ids() {
    std::vector<std::int64_t> out;
    for (const NewsDetail& n : NewsCache::news().value()) out.push_back(n.id);
    return out;
  }
};

TEST_F(NewsCacheTest, AbsentBecomesEmptyWithOneFetch) {
  ASSERT_FALSE(NewsCache::news().has_value());
  EXPECT_TRUE(NewsCache::claimFetch());
  ASSERT_TRUE(NewsCache::news().has_value());
  EXPECT_TRUE(NewsCache::news()->empty());
  // A second home page built meanwhile fetches nothing.
  EXPECT_FALSE(NewsCache::claimFetch());
}

TEST_F(NewsCacheTest, RepliesReplaceTheContent) {
  ASSERT_TRUE(NewsCache::claimFetch());
  NewsCache::applyReply(NewsCache::List{item(12), item(3), item(7)});
  EXPECT_EQ(ids(), (std::vector<std::int64_t>{12, 3, 7}));  // in the order of the reply
  ASSERT_NE(NewsCache::find(3), nullptr);
  EXPECT_EQ(NewsCache::find(3)->title, "item 3");
  EXPECT_EQ(NewsCache::find(4), nullptr);
  NewsCache::applyReply(std::nullopt);  // a failed reply empties it
  ASSERT_TRUE(NewsCache::news().has_value());
  EXPECT_TRUE(NewsCache::news()->empty());
  EXPECT_EQ(NewsCache::find(12), nullptr);
  EXPECT_FALSE(NewsCache::claimFetch());
}

TEST_F(NewsCacheTest, AReplyLeavesAClearedCacheAbsent) {
  ASSERT_TRUE(NewsCache::claimFetch());
  NewsCache::clear();  // the interface language changed while the request ran
  NewsCache::applyReply(NewsCache::List{item(1)});
  EXPECT_FALSE(NewsCache::news().has_value());
  EXPECT_EQ(NewsCache::find(1), nullptr);
  EXPECT_TRUE(NewsCache::claimFetch());  // the next home page fetches again
}

TEST_F(NewsCacheTest, ALanguageChangeLeavesItAbsent) {
  ASSERT_TRUE(NewsCache::claimFetch());
  NewsCache::applyReply(NewsCache::List{item(1), item(2)});
  // Absent, so the next home page fetches (in the new language) once, not at every build.
  NewsCache::clear();
  EXPECT_FALSE(NewsCache::news().has_value());
  EXPECT_TRUE(NewsCache::claimFetch());
  EXPECT_FALSE(NewsCache::claimFetch());
}

TEST(FirstRunLanguages, OfferedCodesInOrder) {
  ASSERT_EQ(first_run_languages::kCodes.size(), 13u);
  const struct {
    const char* code;
    int index;
  } cases[] = {{"chs", 0}, {"en", 2},     {"es", 6},     {"fr", 7}, {"po", 11},
               {"ar", 12}, {"es-la", -1}, {"es-es", -1}, {"", -1},  {"EN", -1}};
  for (const auto& c : cases) EXPECT_EQ(first_run_languages::indexOf(c.code), c.index) << c.code;
}

}  // namespace
}  // namespace news_layout
