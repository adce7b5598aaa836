// The page frame: title width, update badge, the star and drawer buttons, and the full-screen
// card's orientation.
#include "dialog_fixture.h"
#include "ui/frame/full_screen_widget.h"
#include "ui/frame/shared_page.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/badge.h"
#include "ui/kit/gesture_transformable.h"
#include "ui/shell/main_scaffold.h"
#include "ui/shell/nav.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/view_registry.h"

namespace {

// TearDown puts back the three Notify flags that the badge test sets. These flags are global, so
// leaving them set would leak into later tests.
class PageFrame : public DialogFixture {
 protected:
  void TearDown() override {
    Notify::clientUpdateAvailable = false;
    Notify::restartNeeded = false;
    Notify::dataUpdateAvailable = false;
    DialogFixture::TearDown();
  }

  // Looks a navigator up by name in the root's view registry; the star test uses "sub".
  PageNavigator* stack(const std::string& name) { return root()->registry()->getNavigator(name); }
};

// Widths up to 150 give 100. Above that the title gets the width minus 150: 151 gives 1 and 1280
// gives 1130. Both laid-out pages must match the function.
TEST_F(PageFrame, TitleWidth) {
  EXPECT_EQ(SharedPage::titleWidth(150), 100);
  EXPECT_EQ(SharedPage::titleWidth(100), 100);
  EXPECT_EQ(SharedPage::titleWidth(151), 1);
  EXPECT_EQ(SharedPage::titleWidth(1280), 1130);
  for (int w : {1280, 600}) {
    SCOPED_TRACE(w);
    SharedPage page("A long title for the page frame", new QWidget);
    page.resize(w, 500);
    page.show();
    settle();
    EXPECT_EQ(page.title()->width(), SharedPage::titleWidth(w));
    // bottom() is inclusive, so a bottom edge at y = 39 gives 40.
    EXPECT_EQ(page.title()->geometry().bottom() + 1, 40);  // 5 above the band's bottom
    // The body keeps 10 on each side and starts at 45, leaving 500 - 55 = 445 in height; at width
    // 600 that is QRect(10, 45, 580, 445).
    EXPECT_EQ(page.body()->geometry(), QRect(10, 45, w - 20, 500 - 55));
    EXPECT_EQ(page.drawerButton()->geometry(), QRect(7, 7, 30, 30));
    // The star button mirrors the drawer button's 7 px inset on the right: at width 1280 it starts
    // at 1280 - 37 = 1243.
    EXPECT_EQ(page.starButton()->geometry(), QRect(w - 37, 7, 30, 30));
  }
}

// The client and restart flags each add 1 to the badge. The data flag adds nothing: with it alone
// there is no badge, and with restart it still reads "1".
TEST_F(PageFrame, UpdateBadgeCountsClientAndRestartFlags) {
  const struct {
    bool client, restart, data;
    std::optional<QString> badge;
  } cases[] = {
      {false, false, false, {}}, {true, false, false, "1"}, {true, true, false, "2"},
      {false, false, true, {}},  {false, true, true, "1"},
  };
  SharedPage page("T", new QWidget);
  page.resize(400, 300);
  page.show();
  for (const auto& c : cases) {
    Notify::clientUpdateAvailable = c.client;
    Notify::restartNeeded = c.restart;
    Notify::dataUpdateAvailable = c.data;
    // The flags are read only on refresh(), so each case calls it after setting them.
    page.refresh();
    settle();
    if (!c.badge) {
      EXPECT_EQ(page.badge(), nullptr);
      continue;
    }
    auto* badge = qobject_cast<Badge*>(page.badge());
    ASSERT_NE(badge, nullptr);
    EXPECT_EQ(badge->text(), *c.badge);
    EXPECT_EQ(badge->pos(), QPoint(30, 3));
  }
}

TEST_F(PageFrame, StarButtonOpensAndClosesTheStarsPageDrawerButtonOpensTheDrawer) {
  // Set before start(), so the "sub" navigator builds the stars page through this factory, with an
  // object name the test can find.
  ViewRegistry::pageSubStars = [](QWidget* parent) {
    auto* page = new SharedPage("Stars", new QWidget, nullptr, parent);
    page->setObjectName("starsPage");
    return page;
  };
  start();
  auto* page = new SharedPage("Home", new QWidget, nullptr, root());
  page->setGeometry(root()->rect());
  page->show();
  settle();
  tap(page->starButton());
  settle();
  PageNavigator* sub = stack("sub");
  ASSERT_NE(sub, nullptr);
  ASSERT_NE(sub->currentPage(), nullptr);
  EXPECT_EQ(sub->currentPage()->url, SharedPage::kStarsUrl);
  QWidget* shown = sub->viewOf(*sub->currentPage());
  ASSERT_NE(shown, nullptr);
  auto* stars = shown->findChild<SharedPage*>("starsPage");
  ASSERT_NE(stars, nullptr);
  tap(stars->starButton());
  // The star on the stars page closes it; the wait ends once the sub stack's depth is back to 0,
  // up to 3000 ms.
  EXPECT_TRUE(QTest::qWaitFor([&] { return GlobalState::instance().subDepth.value == 0; }, 3000));

  tap(page->drawerButton());
  settle();
  EXPECT_TRUE(AppOp::drawerContext()->isDrawerOpen());
  delete page;
}

// A 600 by 900 portrait window turns the card and a 1280 by 800 window does not. The page and its
// viewer fill the root, and the card keeps its 640 by 360 size.
TEST_F(PageFrame, FullScreenCardTurnsInAPortraitWindowAndATapCloses) {
  const struct {
    QSize window;
    bool rotated;
  } cases[] = {{{600, 900}, true}, {{1280, 800}, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.window.width());
    // Each case starts its own window, which the end of the loop deletes.
    start(c.window);
    const CardMaker maker = [] {
      auto* card = new QWidget;
      card->setFixedSize(640, 360);
      return card;
    };
    QWidget* hero = full_screen_widget::buildHeroCard(root(), maker);
    hero->setParent(root());
    hero->show();
    settle();
    tap(hero);
    settle();
    ASSERT_EQ(entries().size(), 1u);
    auto* page = qobject_cast<FullScreenPage*>(entries().back());
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->size(), root()->size());
    EXPECT_EQ(page->rotated(), c.rotated);
    EXPECT_EQ(page->viewer()->size(), root()->size());
    EXPECT_EQ(page->card()->size(), QSize(640, 360));  // its own shape, scaled to fit
    // The viewer's tap handler is called directly at (10, 10), and that alone must close the page.
    page->viewer()->onTap(QPointF(10, 10));
    settle();
    EXPECT_TRUE(entries().empty());
    delete hero;
    delete window;
    window = nullptr;
    settle();
  }
}

}  // namespace
