// The build tab's routes: the fixed pages whatever their query, the choose route (usage, main and
// an optional sub type, the highlight) as the sub-page layer routes it, and the placeholder for
// everything else; never an exception.
#include "build_fixture.h"
#include "features/pages/build/page_build_root.h"
#include "features/pages/build/page_build_search_extra.h"
#include "features/pages/build/page_build_searcher.h"
#include "features/pages/build/results/page_build_results.h"
#include "ui/shell/red_placeholder.h"
#include "ui/stubs/stub_sub_pages.h"

namespace {

enum class Shows { root, searcher, extra, results, chooser, placeholder };

struct Route {
  const char* url;
  Shows shows;
  std::int64_t highlight = 0;
  const char* sub = nullptr;  // the sub type the chooser was told
};

class BuildTabRoutes : public BuildFixture {
 protected:
  void SetUp() override {
    BuildFixture::SetUp();
    data->tables = {"weapons"};
    data->choosers["build/weapons"] = std::make_shared<FakeDelegate>("build weapons");
    ViewRegistry::prepareListDelegate = [this](ListDelegateBase&, const std::string& table,
                                               const std::optional<std::string>& extra,
                                               const QueryParameters&) {
      told.push_back({table, extra});
    };
  }
  void TearDown() override {
    ViewRegistry::prepareListDelegate = nullptr;
    BuildFixture::TearDown();
  }
  std::vector<std::pair<std::string, std::optional<std::string>>> told;
};

TEST_F(BuildTabRoutes, EveryAddressGivesItsPageOrThePlaceholder) {
  start();
  const std::vector<Route> routes = {
      {"app://build/searcher?x=1", Shows::searcher},
      {"app://build/searchextra", Shows::extra},
      {"app://build/searchresults", Shows::results},
      {"app://build/choose/build/weapons", Shows::chooser},
      {"app://build/choose/build/weapons/bow?highlight=12", Shows::chooser, 12, "bow"},
      {"app://build/choose/build/weapons?highlight=abc", Shows::chooser},
      {"app://build/choose/build", Shows::placeholder},
      {"app://build/choose/nobody/weapons", Shows::placeholder},
      {"app://build/nothing/here", Shows::placeholder},
      {"app://build/?x=1", Shows::root},
  };
  // The tab's first page is the entry page, outside a responsive host.
  go("app://build/");
  PageNavigator* build = stack("build");
  ASSERT_NE(build->getPage(0), nullptr);
  EXPECT_EQ(build->getPage(0)->url, "/");
  EXPECT_NE(dynamic_cast<PageBuildRoot*>(shownView()), nullptr);
  for (const Route& route : routes) {
    SCOPED_TRACE(route.url);
    StubSubPageRecord::clear();
    told.clear();
    ConsoleLines console;
    go(route.url);
    QWidget* view = shownView();
    ASSERT_NE(view, nullptr);
    const bool hosted = qobject_cast<ResponsiveHost*>(view) != nullptr;
    switch (route.shows) {
      case Shows::root:
        EXPECT_NE(dynamic_cast<PageBuildRoot*>(view), nullptr);
        break;
      case Shows::searcher:
        EXPECT_NE(shown<PageBuildSearcher>(), nullptr);
        break;
      case Shows::extra:
        EXPECT_NE(shown<PageBuildSearchExtra>(), nullptr);
        break;
      case Shows::results:
        EXPECT_TRUE(hosted);
        EXPECT_NE(shown<PageBuildResults>(), nullptr);
        break;
      case Shows::chooser: {
        EXPECT_TRUE(hosted);
        ASSERT_TRUE(StubSubPageRecord::wikiList.has_value());
        EXPECT_TRUE(StubSubPageRecord::wikiList->picking);
        EXPECT_EQ(StubSubPageRecord::wikiList->highlight, route.highlight);
        EXPECT_EQ(std::dynamic_pointer_cast<FakeDelegate>(StubSubPageRecord::wikiList->delegate)->name,
                  "build weapons");
        ASSERT_EQ(told.size(), 1u);
        EXPECT_EQ(told[0].first, "weapons");
        EXPECT_EQ(told[0].second, route.sub ? std::optional<std::string>(route.sub) : std::nullopt);
        const std::string line =
            std::string("usage: build main: weapons sub: ") + (route.sub ? route.sub : "");
        EXPECT_NE(std::find(console.lines.begin(), console.lines.end(), line), console.lines.end());
        break;
      }
      case Shows::placeholder:
        EXPECT_NE(dynamic_cast<RedPlaceholder*>(view), nullptr);
        EXPECT_FALSE(StubSubPageRecord::wikiList.has_value());
        break;
    }
  }
}

// The entry page reads from its top, as every other page does: the first card's title at the top
// of the page, the room left over below the last card, and a page too low for the three cards
// (a small window, or a large scale) opens at its top, on the first title.
class BuildEntryPage : public BuildTabRoutes, public ::testing::WithParamInterface<QSize> {};

TEST_P(BuildEntryPage, OpensAtItsTop) {
  start(GetParam());
  go("app://build/");
  auto* page = dynamic_cast<PageBuildRoot*>(shownView());
  ASSERT_NE(page, nullptr);
  settle();
  QScrollArea* list = page->list();
  const QScrollBar* bar = list->verticalScrollBar();
  EXPECT_EQ(bar->value(), 0);
  const auto top = [&](QWidget* card) { return card->mapTo(list->viewport(), QPoint(0, 0)).y(); };
  const auto bottom = [&](QWidget* card) { return top(card) + card->height(); };
  ASSERT_EQ(page->cards().size(), 3U);
  EXPECT_GE(top(page->cards().front()), 0);
  EXPECT_LE(top(page->cards().front()), 20);
  if (bar->maximum() == 0) {
    // Room to spare: it stays below the search card.
    EXPECT_LT(bottom(page->cards().back()), list->viewport()->height() - 40);
  } else {
    EXPECT_GT(bottom(page->cards().back()), list->viewport()->height());
  }
}

INSTANTIATE_TEST_SUITE_P(Sizes, BuildEntryPage, ::testing::Values(QSize(1280, 800), QSize(700, 400)),
                         [](const auto& info) { return "h" + std::to_string(info.param.height()); });

}  // namespace
