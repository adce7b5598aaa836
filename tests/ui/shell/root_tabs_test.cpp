// The root view tree and the main tabs: the loading gate, tab taps, badges, the root layer's
// unknown-address page, the sub-page layer's return to depth 0, and views surviving refreshes.
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>

#include "shell_fixture.h"
#include "ui/flow/flow_widget.h"
#include "ui/shell/main_scaffold.h"
#include "ui/shell/nav.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/script_root_widget.h"
#include "ui/shell/spinners.h"
#include "ui/shell/unknown_address_page.h"
#include "ui/stubs/stub_page.h"

namespace {

class RootTabs : public ShellFixture {
 protected:
  // Looks the stack up by name through the root's registry and gives null when none has that name.
  PageNavigator* stack(const std::string& name) { return root()->registry()->getNavigator(name); }
  ScriptRootWidget* tabs() { return root()->findChild<ScriptRootWidget*>(); }
  // Gives null when there is no stack or its view is not a StubPage. The current page is
  // dereferenced unchecked, so the stack must be showing a page.
  StubPage* page(const std::string& name) {
    PageNavigator* s = stack(name);
    return s ? dynamic_cast<StubPage*>(s->viewOf(*s->currentPage())) : nullptr;
  }
  // Finds the badge by object name, takes it as a FlowWidget and checks the type of the child it
  // shows now. Gives false when no badge has that name.
  template <class T>
  bool badgeShows(const char* name) {
    auto* badge = dynamic_cast<FlowWidget*>(root()->findChild<QWidget*>(name));
    return badge && dynamic_cast<T*>(badge->child()) != nullptr;
  }
};

TEST_F(RootTabs, LoadingGateShowsProgressUntilTheDataIsLoaded) {
  auto held = std::make_shared<QPromise<void>>();
  // Does the fake's bookkeeping, then returns the future of a promise the test holds. Data loading
  // stays unfinished until held->finish().
  struct HeldBackend : FakeBackend {
    std::shared_ptr<QPromise<void>> held;
    QFuture<void> initializeData() override {
      FakeBackend::initializeData();
      return held->future();
    }
  };
  auto backend2 = std::make_shared<HeldBackend>();
  backend2->held = held;
  held->start();
  StartupBackend::install(backend2);
  // Calls run directly rather than start(), because start() waits for loading to end, which cannot
  // happen while the promise is held.
  window = run(RunOptions{{1280, 800}, true});
  settle();
  ScriptRootWidget* host = tabs();
  ASSERT_NE(host, nullptr);
  // All four tab page builders show progress and have no view yet.
  for (int i = 0; i < 4; ++i) {
    EXPECT_TRUE(host->tabPageBuilder(i)->showsProgress()) << i;
    EXPECT_EQ(host->tabPageBuilder(i)->view(), nullptr) << i;
  }
  // The drawers and the bar exist while loading.
  Nav::navigate(std::string("app://drawer/x"));
  settle();
  EXPECT_TRUE(AppOp::drawerContext()->isDrawerOpen());

  held->finish();
  ASSERT_TRUE(QTest::qWaitFor([&] { return host->tabPageBuilder(0)->view() != nullptr; }, 5000));
  EXPECT_FALSE(host->tabPageBuilder(0)->showsProgress());
  // The host's pointer is unchanged, so finishing the load swapped content inside it and did not
  // rebuild it.
  EXPECT_EQ(tabs(), host);  // no restart: the same host

  // Loading again (what F4 sets before it restarts) gates the pages without dropping them.
  QWidget* home = host->tabPageBuilder(0)->view();
  // Each change sets the value and then announces it with rebuild(). When loading is cleared
  // again, the view pointer must match the one from before, so the gate hid the page and did not
  // replace it.
  GlobalState::instance().loading.value = true;
  GlobalState::instance().loading.rebuild();
  settle();
  EXPECT_TRUE(host->tabPageBuilder(0)->showsProgress());
  GlobalState::instance().loading.value = false;
  GlobalState::instance().loading.rebuild();
  settle();
  EXPECT_EQ(host->tabPageBuilder(0)->view(), home);
  EXPECT_FALSE(host->tabPageBuilder(0)->showsProgress());
}

TEST_F(RootTabs, ReTappingATabPopsOnlyItsOwnStack) {
  start();
  // One page is pushed into each of two stacks, so both "wiki" and "home" sit at index 1.
  Nav::navigate(std::string("app://wiki/a"));
  Nav::navigate(std::string("app://home/b"));
  settle();
  ASSERT_EQ(stack("wiki")->index(), 1);
  ASSERT_EQ(stack("home")->index(), 1);
  // Tab 0 is selected after start, so tapping it again pops "home" to its root and leaves "wiki"
  // at index 1.
  tabs()->tapTab(0);  // the selected tab
  EXPECT_EQ(stack("home")->index(), 0);
  EXPECT_EQ(stack("wiki")->index(), 1);
  tabs()->tapTab(2);  // another tab: selected, its stack as it was
  EXPECT_EQ(currentMainTab(), 2);
  EXPECT_EQ(stack("wiki")->index(), 1);
  EXPECT_TRUE(tabs()->tabButton(2)->selected());
  EXPECT_FALSE(tabs()->tabButton(0)->selected());
}

TEST_F(RootTabs, BadgesFollowTheSearchAndTheSaves) {
  start();
  EXPECT_FALSE(badgeShows<FadingCircleSpinner>("searchBadge"));
  // The search badge follows `working`, and each change is announced through `sim.rebuild()`.
  data->working = true;
  data->sim.rebuild();
  settle();
  EXPECT_TRUE(badgeShows<FadingCircleSpinner>("searchBadge"));
  data->working = false;
  data->sim.rebuild();
  settle();
  EXPECT_FALSE(badgeShows<FadingCircleSpinner>("searchBadge"));

  // Sync state 1 shows a spinner, 2 a pulse and 0 neither. The last case sets 0, so the badge ends
  // empty.
  const struct {
    int state;
    bool spinner, pulse;
  } cases[] = {{1, true, false}, {2, false, true}, {0, false, false}};
  for (const auto& c : cases) {
    data->sync.value = c.state;
    data->sync.rebuild();
    settle();
    EXPECT_EQ(badgeShows<FadingCircleSpinner>("syncBadge"), c.spinner) << c.state;
    EXPECT_EQ(badgeShows<PulsingCircle>("syncBadge"), c.pulse) << c.state;
  }
}

// A spinner turns while it is shown: not in a minimised or hidden window.
TEST_F(RootTabs, TheSearchSpinnerDrawsNothingInAMinimisedOrHiddenWindow) {
  start();
  data->working = true;
  data->sim.rebuild();
  settle();
  ASSERT_TRUE(badgeShows<FadingCircleSpinner>("searchBadge"));
  QWidget* spinner = dynamic_cast<FlowWidget*>(root()->findChild<QWidget*>("searchBadge"))->child();
  // Counts Paint events and lets them through, so the spinner still draws as usual.
  struct Paints : QObject {
    int count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
      count += e->type() == QEvent::Paint;
      return false;
    }
  } paints;
  spinner->installEventFilter(&paints);
  const struct {
    const char* what;
    void (QWidget::*away)();
  } cases[] = {{"minimised", &QWidget::showMinimized}, {"hidden", &QWidget::hide}};
  for (const auto& c : cases) {
    // Each round first sees more than two paints, proving the spinner draws while shown, before
    // the window goes away.
    ASSERT_TRUE(QTest::qWaitFor([&] { return paints.count > 2; }, 2000)) << c.what;
    (window->*c.away)();
    settle();
    // Reset after settle so that paints caused by hiding or minimising are not counted.
    paints.count = 0;
    // Frames of the spinner's clock (33 ms) go by: had it gone on drawing, it would have.
    ASSERT_TRUE(timerTicksPassed(33, 4)) << c.what;
    EXPECT_EQ(paints.count, 0) << c.what;
    // Restoring the window lets the next case start from a visible spinner.
    window->showNormal();
    settle();
  }
  spinner->removeEventFilter(&paints);
}

TEST_F(RootTabs, RootAddressesOtherThanTheHomeSayThereIsNoPage) {
  start();
  Nav::navigate(std::string("app://root/elsewhere"));
  settle();
  PageNavigator* rootStack = stack("root");
  ASSERT_EQ(rootStack->currentPage()->url, "app://root/elsewhere");
  EXPECT_NE(UnknownAddressPage::in(rootStack->viewOf(*rootStack->currentPage())), nullptr);
  // Going back from the unknown-address page leaves the tab host in the tree.
  rootStack->pop();
  EXPECT_NE(root()->findChild<ScriptRootWidget*>(), nullptr);
}

TEST_F(RootTabs, ClosingTheLastSubPageReturnsToDepthZeroAndRefreshes) {
  start();
  const int before = page("home")->refreshCount();
  Nav::navigate(std::string("app://sub/my_stars"));
  settle();
  // Opening a sub page sets subDepth to 1 and shows the sub layer. The last pop sets it back to 0,
  // hides the layer and refreshes home.
  EXPECT_EQ(GlobalState::instance().subDepth.value, 1);
  EXPECT_TRUE(root()->scaffold()->findChild<QWidget*>("subLayer")->isVisible());
  stack("sub")->pop();
  settle();
  EXPECT_EQ(GlobalState::instance().subDepth.value, 0);
  EXPECT_FALSE(root()->scaffold()->findChild<QWidget*>("subLayer")->isVisible());
  EXPECT_GT(page("home")->refreshCount(), before);
}

TEST_F(RootTabs, TabPagesSurviveEveryRefreshSignalAndResetRecreatesThem) {
  start();
  StubPage* home = page("home");
  ASSERT_NE(home, nullptr);
  home->field()->setText("typed");
  home->field()->setFocus();
  home->scrollArea()->verticalScrollBar()->setValue(300);
  ASSERT_EQ(home->scrollArea()->verticalScrollBar()->value(), 300);
  const int refreshes = home->refreshCount();

  GlobalState& state = GlobalState::instance();
  // Every refresh signal fires in one batch. Afterwards home must be the same object with its
  // text, scroll position and focus kept, and only its refresh count higher.
  state.refreshAll.rebuild();
  state.loading.rebuild();
  Init::globalWaiting().value = true;
  Init::globalWaiting().rebuild();
  state.subDepth.rebuild();
  settle();
  EXPECT_EQ(page("home"), home);
  EXPECT_EQ(home->field()->text(), "typed");
  EXPECT_EQ(home->scrollArea()->verticalScrollBar()->value(), 300);
  EXPECT_TRUE(home->field()->hasFocus());
  EXPECT_GT(home->refreshCount(), refreshes);

  // Switching to tab 3 first lets the test see reset bring the shell back to tab 0.
  switchMainTab(3);
  // The QPointer becomes null when the old page is destroyed, so the wait can tell a new page from
  // the old one.
  QPointer<StubPage> old(home);
  AppOp::reset();
  settle();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !old && page("home") != nullptr; }, 5000));
  EXPECT_EQ(currentMainTab(), 0);
  EXPECT_EQ(page("home")->field()->text(), "");
  // One cache build comes from start() and one from the start-up after reset.
  EXPECT_EQ(backend->cacheBuilds, 2);  // the start-up ran again
}

}  // namespace
