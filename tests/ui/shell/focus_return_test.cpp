// Where the keyboard focus goes when the view holding it closes or hides, over stand-in pages: a
// page left gives it back to the control that opened it, or, that control gone, to the first
// control of the page shown; a control that hides (its page rebuilding it) hands it to the control
// built in its place. The focus never moves on to a button of the bottom tab bar by itself, so
// Return after a view closed never switches the tab.
#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "ui/dialogs/dialog_fixture.h"
#include "ui/dialogs/dialogs.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/key_activation.h"
#include "ui/shell/nav.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/script_root_widget.h"
#include "ui/stubs/stub_page.h"

namespace {

class FocusReturnTest : public DialogFixture {
 protected:
  void SetUp() override {
    DialogFixture::SetUp();
    start();
  }

  PageNavigator* stack(const std::string& name) const { return root()->registry()->getNavigator(name); }
  // The home tab's first page, holding the test's controls only.
  QWidget* homePage() const {
    PageNavigator* s = stack("home");
    auto* page = s && s->currentPage() ? dynamic_cast<StubPage*>(s->viewOf(*s->currentPage())) : nullptr;
    if (!page) return nullptr;
    page->field()->setFocusPolicy(Qt::NoFocus);
    page->scrollArea()->setFocusPolicy(Qt::NoFocus);
    return page;
  }
  // The view the named stack shows once it shows `url`, or null.
  QWidget* shownFor(const std::string& name, const std::string& url) const {
    PageNavigator* s = nullptr;
    (void)QTest::qWaitFor([&] {
      s = stack(name);
      return s && s->currentPage() && s->currentPage()->url == url && !s->animating();
    });
    settle();
    return s && s->currentPage() && s->currentPage()->url == url ? s->viewOf(*s->currentPage()) : nullptr;
  }
  // A control at the top of `page` named `name` whose tap runs `onTap` (it counts its taps).
  TapArea* control(QWidget* page, const char* name, std::function<void()> onTap = {}) {
    auto* area = new TapArea(new QLabel(name), [this, onTap] {
      ++taps;
      if (onTap) onTap();
    });
    area->setObjectName(name);
    area->setParent(page);
    area->setGeometry(20, 20 + 40 * static_cast<int>(page->findChildren<TapArea*>().size()), 160, 30);
    area->show();
    return area;
  }
  void press(int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
    for (const QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
      QKeyEvent event(type, k, modifiers);
      QCoreApplication::sendEvent(window->windowHandle(), &event);
    }
    settle(2);
  }
  bool tabTo(QWidget* target) {
    for (int i = 0; i < 100 && QApplication::focusWidget() != target; ++i) press(Qt::Key_Tab);
    return QApplication::focusWidget() == target;
  }
  static QWidget* focus() { return QApplication::focusWidget(); }
  static bool onTabBar(const QWidget* w) { return qobject_cast<const TabButton*>(w) != nullptr; }
  // The focus is on `expected`, with its ring, and Return runs that control, not a tab.
  void expectFocusOn(QWidget* expected) {
    ASSERT_TRUE(QTest::qWaitFor([&] { return focus() == expected; }, 3000))
        << (focus() ? focus()->objectName().toStdString() : std::string("no focus"));
    EXPECT_TRUE(KeyActivation::ringShown(expected));
    const int before = taps;
    press(Qt::Key_Return);
    EXPECT_EQ(currentMainTab(), 0);
    EXPECT_EQ(taps, before + 1);
  }

  int taps = 0;
};

// How a pushed page is left.
struct Leaving {
  const char* what;
  std::string url;  // the page the opener opens
  std::function<void(PageNavigator& stack)> leave;
};

TEST_F(FocusReturnTest, APageLeftGivesTheFocusBackToItsOpener) {
  const std::vector<Leaving> ways = {
      {"popped", "app://home/next", [](PageNavigator& s) { s.pop(false); }},
      {"slid back", "app://home/next",
       [](PageNavigator& s) {
         s.pop(true);
         ASSERT_TRUE(QTest::qWaitFor([&] { return !s.animating(); }));
       }},
      {"the tab's first page again", "app://home/next", [](PageNavigator& s) { s.popToRoot(); }},
      {"the sub-page layer emptied", "app://sub/my_stars", [](PageNavigator& s) { s.pop(false); }},
  };
  QWidget* home = homePage();
  ASSERT_NE(home, nullptr);
  for (const Leaving& way : ways) {
    SCOPED_TRACE(way.what);
    const std::string stackName = way.url.starts_with("app://sub") ? "sub" : "home";
    TapArea* opener = control(home, "opener", [url = way.url] { Nav::navigate(url); });
    control(home, "other");
    ASSERT_TRUE(tabTo(opener));
    press(Qt::Key_Return);
    QWidget* page = shownFor(stackName, way.url);
    ASSERT_NE(page, nullptr);
    // The page that opened hides or is covered: no control of it keeps the focus.
    EXPECT_EQ(focus(), nullptr);
    ASSERT_TRUE(tabTo(control(page, "inPage")));
    way.leave(*stack(stackName));
    expectFocusOn(opener);
    // Its tap opened the page again: leave it once more, then start afresh.
    ASSERT_NE(shownFor(stackName, way.url), nullptr);
    stack(stackName)->pop(false);
    settle();
    for (TapArea* area : home->findChildren<TapArea*>()) delete area;
    if (focus()) focus()->clearFocus();
  }
}

TEST_F(FocusReturnTest, WithTheOpenerGoneTheFocusGoesToTheFirstControlOfThePageShown) {
  QWidget* home = homePage();
  ASSERT_NE(home, nullptr);
  TapArea* first = control(home, "first");
  TapArea* opener = control(home, "opener", [] { Nav::navigate(std::string("app://sub/my_stars")); });
  ASSERT_TRUE(tabTo(opener));
  press(Qt::Key_Return);
  QWidget* page = shownFor("sub", "app://sub/my_stars");
  ASSERT_NE(page, nullptr);
  ASSERT_TRUE(tabTo(control(page, "inPage")));
  delete opener;
  stack("sub")->pop(false);
  expectFocusOn(first);

  // The same for a dialog opened from the keyboard whose opener went while it showed.
  opener = control(home, "dialogOpener", [] { dialogs::showNotify("title", "message"); });
  ASSERT_TRUE(tabTo(opener));
  press(Qt::Key_Return);
  ASSERT_TRUE(QTest::qWaitFor([&] { return topDialog() != nullptr; }));
  settle();
  delete opener;
  escape();
  ASSERT_TRUE(QTest::qWaitFor([&] { return entries().empty(); }));
  expectFocusOn(first);
}

TEST_F(FocusReturnTest, AControlThatHidesHandsTheFocusToItsTwinOrThePageNeverToTheTabBar) {
  QWidget* home = homePage();
  ASSERT_NE(home, nullptr);
  TapArea* first = control(home, "first");
  TapArea* button = control(home, "button");
  // The page builds the control again: its twin of the same name takes the focus.
  ASSERT_TRUE(tabTo(button));
  button->hide();
  button->deleteLater();
  TapArea* twin = control(home, "button");
  EXPECT_FALSE(onTabBar(focus()));
  expectFocusOn(twin);
  // Without a twin, the page's first control takes it; the same when it is disabled.
  twin->hide();
  expectFocusOn(first);
  TapArea* third = control(home, "third");
  ASSERT_TRUE(tabTo(third));
  third->setEnabled(false);
  expectFocusOn(first);
  // A control the mouse gave the focus to (no ring) leaves no focus behind.
  TapArea* clicked = control(home, "clicked");
  clicked->setFocus(Qt::MouseFocusReason);
  ASSERT_EQ(focus(), clicked);
  clicked->hide();
  settle();
  EXPECT_EQ(focus(), nullptr);
}

}  // namespace
