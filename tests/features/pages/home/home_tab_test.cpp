// The home tab in the running shell, through app:// navigation, with the stand-in's news: the
// article route and its fallbacks, the start without the service, a pull, the article's links,
// a reply after its page is gone, the event-quest tab's reloads, and the keyboard's way through the
// tabs and the news grid.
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
#include "support/focus_ring.h"
#include "support/pointer_input.h"
#include "ui/kit/card_keys.h"
#include "ui/kit/key_activation.h"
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

  // A key pressed and let go, as the window gets them from the platform.
  void tapKey(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    QKeyEvent press(QEvent::KeyPress, k, modifiers);
    QCoreApplication::sendEvent(window->windowHandle(), &press);
    QKeyEvent release(QEvent::KeyRelease, k, modifiers);
    QCoreApplication::sendEvent(window->windowHandle(), &release);
    settle(2);
  }
  static QWidget* focus() { return QApplication::focusWidget(); }
  // Presses Tab until `stop` has the focus; false when it never gets it.
  bool tabTo(const QWidget* stop) {
    if (focus()) focus()->clearFocus();
    for (int i = 0; i < 40 && focus() != stop; ++i) tapKey(Qt::Key_Tab);
    return focus() == stop;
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

// Both inner tabs are Tab stops of their bar, the ring on the one the keys are on, and Return taps
// it: the event quests show (and load once), the news come back.
TEST_F(HomeTab, EachInnerTabIsATabStopThatReturnTaps) {
  startHome();
  auto* page = shown<PageHomeRoot>();
  ASSERT_NE(page, nullptr);
  HomeTabBar* bar = page->tabBar();
  ASSERT_TRUE(tabTo(bar));
  EXPECT_EQ(bar->focusedTab(), 0);
  EXPECT_TRUE(KeyActivation::ringShown(bar));
  tapKey(Qt::Key_Tab);
  ASSERT_EQ(focus(), bar);
  EXPECT_EQ(bar->focusedTab(), 1);
  // The ring reads on the event-quest tab.
  const QRect area = bar->tabRect(1);
  const QImage with = bar->grab(area).toImage();
  bar->clearFocus();
  settle(2);
  const focus_ring::Reading reading = focus_ring::read(with, bar->grab(area).toImage());
  EXPECT_TRUE(reading.reads()) << reading.describe();
  EXPECT_EQ(bar->focusedTab(), -1);
  bar->setFocus(Qt::TabFocusReason);
  tapKey(Qt::Key_Tab);
  ASSERT_EQ(bar->focusedTab(), 1);

  const std::string load = "load:" + PageHomeRoot::getActQuestsUrl().toStdString();
  tapKey(Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->currentTab() == 1; }));
  EXPECT_TRUE(QTest::qWaitFor([&] { return web->count(load) == 1; }));
  tapKey(Qt::Key_Backtab, Qt::ShiftModifier);
  EXPECT_EQ(bar->focusedTab(), 0);
  tapKey(Qt::Key_Space);
  ASSERT_TRUE(QTest::qWaitFor([&] { return page->currentTab() == 0; }));
  EXPECT_EQ(web->count(load), 1);
}

// The news grid is one Tab stop with a current card, which the arrow keys move through the three
// tiers (scrolling it into view) and Return opens, at each width class's columns.
TEST_F(HomeTab, TheNewsGridIsOneTabStopWhoseReturnOpensTheCurrentArticle) {
  startHome();
  ASSERT_TRUE(newsArrived());
  for (const QSize size : {QSize(1920, 1080), QSize(1280, 800), QSize(700, 800)}) {
    SCOPED_TRACE(size.width());
    go("app://home/");
    window->resize(size);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window->size() == size; }));
    settle();
    auto* page = shown<PageHomeRoot>();
    ASSERT_NE(page, nullptr);
    NewsGrid* grid = page->grid();
    const int count = static_cast<int>(grid->cards().size());
    ASSERT_TRUE(tabTo(grid));
    const auto marked = [&](int item) {
      ASSERT_EQ(grid->currentCard(), item);
      NewsCard* card = grid->cards()[static_cast<std::size_t>(item)];
      EXPECT_EQ(CardKeys::seenPart(card), card->rect()) << "wholly in view";
      QWidget* mark = grid->findChild<QWidget*>("gridCurrentMark");
      ASSERT_NE(mark, nullptr);
      EXPECT_TRUE(mark->isVisible());
      EXPECT_EQ(mark->geometry(), card->geometry());
    };
    tapKey(Qt::Key_Home);
    marked(0);
    // Down through every line: a card further on each time, to the last line.
    int lines = 0;
    for (int before = -1; grid->currentCard() != before && lines < 40; ++lines) {
      before = *grid->currentCard();
      tapKey(Qt::Key_Down);
      if (grid->currentCard() != before) {
        EXPECT_GT(*grid->currentCard(), before);
      }
    }
    marked(*grid->currentCard());
    EXPECT_EQ(grid->cards()[static_cast<std::size_t>(*grid->currentCard())]->y(), grid->cards().back()->y());
    tapKey(Qt::Key_Home);
    tapKey(Qt::Key_Right);
    marked(1);
    tapKey(Qt::Key_End);
    tapKey(Qt::Key_Left);
    marked(count - 2);
    const std::int64_t id = grid->cards()[static_cast<std::size_t>(count - 2)]->news().id;
    tapKey(Qt::Key_Return);
    ASSERT_TRUE(QTest::qWaitFor([&] {
      auto* article = shown<PageHomeNewsDetail>();
      return article && article->news().id == id;
    }));
  }
}

}  // namespace
