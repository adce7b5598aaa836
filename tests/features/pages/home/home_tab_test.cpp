// The home tab in the running shell, through app:// navigation, with the stand-in's news: the
// article route and its fallbacks, the start without the service, a pull, the article's links,
// a reply after its page is gone, and the event-quest tab's reloads.
#include <QtGui/QTextBlock>
#include <QtGui/QTextCursor>
#include <QtWidgets/QTextBrowser>

#include "base/sdk/service/dizezo.h"
#include "features/pages/home/home_tab_bar.h"
#include "features/pages/home/news_card.h"
#include "features/pages/home/news_markdown_view.h"
#include "features/pages/home/news_picture.h"
#include "features/pages/home/page_home_news_detail.h"
#include "features/pages/home/webview/client_webview_windows.h"
#include "home_fixture.h"
#include "support/pointer_input.h"
#include "ui/shell/script_root_widget.h"
#include "ui/shell/unknown_address_page.h"

namespace {

class HomeTab : public HomeFixture {
 protected:
  void SetUp() override {
    HomeFixture::SetUp();
    // The chooser is not what these tests look at.
    preferences->setBool("app_language_selected", true);
    AppPersist::clearRegistry();
    AppPersist::init();
  }

  // Clicks the link whose text is `text` in the article's body.
  void clickLink(NewsMarkdownView* body, const QString& text) {
    QTextDocument* doc = body->document();
    const int at = doc->toPlainText().indexOf(text);
    ASSERT_GE(at, 0) << text.toStdString();
    QTextCursor cursor(doc);
    cursor.setPosition(at + 1);
    const QPoint p = body->cursorRect(cursor).center();
    sendTap(body->viewport(), p);
    settle();
  }
};

TEST_F(HomeTab, RoutesTheArticleAndFallsBackToTheHomePage) {
  startHome();
  ASSERT_TRUE(newsArrived());
  EXPECT_EQ(NewsCache::news()->front().id, 41);
  // From another tab: the address switches to the home tab and shows the cached article.
  Nav::navigate(std::string("app://wiki/"));
  settle();
  go("app://home/news/detail?id=41");
  EXPECT_EQ(currentMainTab(), 0);
  auto* article = shown<PageHomeNewsDetail>();
  ASSERT_NE(article, nullptr);
  EXPECT_EQ(article->news().id, 41);
  EXPECT_EQ(article->news().title, "Welcome");
  EXPECT_EQ(article->picture()->height(), 360);  // md
  const struct {
    const char* url;
    bool home;
  } fallbacks[] = {
      {"app://home/news/detail?id=x", true},    // not a number: id 0, not cached
      {"app://home/news/detail?id=999", true},  // not cached
      {"app://home/news/detail", true},        {"app://home/", true},
      {"app://home/nowhere", false},           {"app://home/news", false},
  };
  for (const auto& f : fallbacks) {
    SCOPED_TRACE(f.url);
    go(f.url);
    if (f.home) {
      EXPECT_NE(shown<PageHomeRoot>(), nullptr);
    } else {
      EXPECT_NE(UnknownAddressPage::in(shownPage()), nullptr);
    }
  }
  // A tap on a card opens its article; the back button returns to the home page.
  go("app://home/");
  auto* page = shown<PageHomeRoot>();
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(newsArrived());
  tap(page->grid()->cards()[2]);
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown<PageHomeNewsDetail>() != nullptr; }));
  EXPECT_EQ(shown<PageHomeNewsDetail>()->news().id, page->grid()->cards()[2]->news().id);
  tap(shown<PageHomeNewsDetail>()->backButton());
  ASSERT_TRUE(QTest::qWaitFor([&] { return shown<PageHomeRoot>() != nullptr; }));
}

TEST_F(HomeTab, GridTiersFollowTheWindow) {
  startHome();
  ASSERT_TRUE(newsArrived());
  // The test's screen may be smaller than the program's window: the size is set once it is up.
  window->resize(1280, 800);
  settle();
  NewsGrid* grid = shown<PageHomeRoot>()->grid();
  EXPECT_EQ(grid->tiers().big, 3);
  EXPECT_EQ(grid->tiers().middle, 5);
  EXPECT_EQ(grid->tiers().small, 12);
  EXPECT_EQ(grid->cards()[0]->height(), 380);
  EXPECT_EQ(grid->cards()[3]->height(), 284);
  EXPECT_EQ(grid->cards()[8]->height(), 140);
  EXPECT_EQ(grid->cards()[8]->tier(), NewsCard::Tier::small);
  window->resize(500, 800);
  settle();
  EXPECT_EQ(grid->tiers().big, 1);
  EXPECT_EQ(grid->tiers().middle, 2);
  EXPECT_EQ(grid->cards()[0]->height(), qRound(0.5625 * 500 + 140));
  EXPECT_EQ(grid->cards()[0]->tier(), NewsCard::Tier::big);
  EXPECT_EQ(grid->cards()[3]->tier(), NewsCard::Tier::small);
}

TEST_F(HomeTab, WithoutTheServiceTheGridIsEmptyAndTheUserStaysSignedIn) {
  preferences->setBool("app_language_selected", false);
  AppPersist::clearRegistry();
  AppPersist::init();
  startHome(false);
  auto* page = shown<PageHomeRoot>();
  ASSERT_NE(page, nullptr);
  // The failed reply still offers the language chooser.
  ASSERT_TRUE(QTest::qWaitFor([&] { return chooser() != nullptr; }));
  ASSERT_TRUE(NewsCache::news().has_value());
  EXPECT_TRUE(NewsCache::news()->empty());
  EXPECT_TRUE(page->grid()->cards().empty());
  EXPECT_EQ(page->grid()->contentHeight(), 0);
  tap(chooser()->closeMark());
  settle();

  // Signed in, a pull while the service is down ends in the failed header, and no reply signs
  // nobody out.
  Dizezo::accessToken = "token";
  Dizezo::ptid = 7;
  std::vector<PullToRefresh::State> states;
  QObject::connect(page->pull(), &PullToRefresh::stateChanged,
                   [&](PullToRefresh::State s) { states.push_back(s); });
  pull(page, 120);
  EXPECT_EQ(page->pull()->state(), PullToRefresh::State::refreshing);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->pull()->state() == PullToRefresh::State::idle; }));
  EXPECT_NE(std::find(states.begin(), states.end(), PullToRefresh::State::failed), states.end());
  EXPECT_TRUE(Dizezo::isLogin());
  EXPECT_TRUE(page->grid()->cards().empty());
  EXPECT_EQ(chooser(), nullptr);  // offered once
  Dizezo::accessToken.clear();
  Dizezo::ptid = 0;
}

TEST_F(HomeTab, APullSendsOneFetch) {
  startHome();
  ASSERT_TRUE(newsArrived());
  auto* page = shown<PageHomeRoot>();
  EXPECT_EQ(fetches(), 1);
  // Rebuilds and refreshes fetch nothing while the cache holds the news.
  GlobalState::instance().refreshAll.rebuild();
  settle();
  EXPECT_EQ(fetches(), 1);
  // Short of the trigger distance: nothing.
  pull(page, 50);
  settle();
  EXPECT_EQ(page->pull()->state(), PullToRefresh::State::idle);
  EXPECT_EQ(fetches(), 1);
  pull(page, 150);
  EXPECT_EQ(page->pull()->state(), PullToRefresh::State::refreshing);
  EXPECT_EQ(page->pull()->header()->text(), "正在同步数据..");
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->pull()->state() == PullToRefresh::State::completed; }));
  // The header settles in view with the outcome, then folds away.
  EXPECT_TRUE(QTest::qWaitFor([&] { return page->pull()->pullOffset() == 60; }));
  EXPECT_EQ(page->pull()->header()->text(), "数据同步成功");
  EXPECT_EQ(fetches(), 2);
  EXPECT_EQ(page->grid()->cards().size(), 20u);
  // No card took the drag as a tap.
  EXPECT_NE(shown<PageHomeRoot>(), nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->pull()->state() == PullToRefresh::State::idle; }));
  EXPECT_EQ(page->pull()->pullOffset(), 0);
}

TEST_F(HomeTab, ArticleLinksGoOnlyWhereTheyMay) {
  startHome();
  ASSERT_TRUE(newsArrived());
  go("app://home/news/detail?id=41");
  auto* article = shown<PageHomeNewsDetail>();
  ASSERT_NE(article, nullptr);
  NewsMarkdownView* body = article->body();
  clickLink(body, "visit the site");
  ASSERT_EQ(launcher->launched.size(), 1u);
  EXPECT_EQ(launcher->launched[0].toString(), "https://www.example.com/ollaro/news");
  clickLink(body, "see the monster list");
  ASSERT_EQ(links->navigated.size(), 1u);
  EXPECT_EQ(links->navigated[0], "app://wiki/list/monsters");
  clickLink(body, "write to us");
  EXPECT_EQ(launcher->launched.size(), 1u);
  EXPECT_EQ(links->navigated.size(), 1u);
  // The markdown fetched nothing on its own.
  EXPECT_EQ(body->refusedResources(), 0);
  EXPECT_FALSE(body->loadResource(QTextDocument::ImageResource, QUrl("file:///etc/passwd")).isValid());
}

TEST_F(HomeTab, AReplyAfterItsPageIsGoneOffersNothing) {
  preferences->setBool("app_language_selected", false);
  AppPersist::clearRegistry();
  AppPersist::init();
  standIn = std::make_unique<StandInProcess>();
  ASSERT_TRUE(standIn->running());
  standIn->script({{"path", "/fetchNews"}, {"delayMs", 400}, {"times", 1}});
  DizezoConfig config = DizezoConfig::fromBuildSettings(false);
  config.loginHost = standIn->accountHost();
  config.appHost = standIn->appHost();
  backend->config = config;
  start();
  QPointer<PageHomeRoot> first = shown<PageHomeRoot>();
  ASSERT_TRUE(first);
  // The view tree restarts while the request runs: the page that asked is gone.
  AppOp::reset();
  ASSERT_TRUE(QTest::qWaitFor([&] {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return !first && shown<PageHomeRoot>() != nullptr;
  }));
  ASSERT_TRUE(newsArrived());
  settle();
  EXPECT_EQ(chooser(), nullptr);
  EXPECT_EQ(fetches(), 1);
}

TEST_F(HomeTab, EveryTapOnTheEventTabReloadsIt) {
  startHome();
  auto* page = shown<PageHomeRoot>();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->eventQuests(), nullptr);  // made when first shown
  HomeTabBar* bar = page->tabBar();
  const auto tapTab = [&](int i) {
    tapAt(bar, bar->tabRect(i).center());
    settle();
  };
  const std::string load = "load:" + PageHomeRoot::getActQuestsUrl().toStdString();
  tapTab(1);
  EXPECT_EQ(page->currentTab(), 1);
  ASSERT_NE(page->eventQuests(), nullptr);
  EXPECT_EQ(web->count(load), 1);  // its start loads it
  tapTab(1);
  tapTab(1);
  EXPECT_EQ(web->count(load), 3);
  // Back and forth keeps the one controller.
  tapTab(0);
  EXPECT_EQ(page->currentTab(), 0);
  tapTab(1);
  EXPECT_EQ(web->count("create"), 1);
  EXPECT_EQ(web->count("init"), 1);
  EXPECT_EQ(web->count(load), 4);
  // Refresh-all keeps the inner tab and the web view.
  GlobalState::instance().refreshAll.rebuild();
  settle();
  EXPECT_EQ(page->currentTab(), 1);
  EXPECT_EQ(web->count("create"), 1);
  EXPECT_EQ(web->count(load), 4);
}

}  // namespace
