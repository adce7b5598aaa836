// The back action: Escape on release, the fallback before and after the service callbacks, the
// quit confirmation, claims of dialogs over pages (also when the page under a sub page, a drawer
// or a dialog claims anew), claims ending out of order, and goBack.
#include <QtWidgets/QLineEdit>

#include "dialog_fixture.h"
#include "support/pointer_input.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/shared_dialog_confirmation.h"
#include "ui/shell/drawer_entry.h"
#include "ui/shell/main_scaffold.h"
#include "ui/shell/nav.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/root_page.h"

namespace {

class BackKey : public DialogFixture {
 protected:
  // A shown view that claims the back action with a counter, in `parent` (else the root).
  BackButtonOverrider* claim(int& counter, QWidget* parent = nullptr) {
    auto* view = new BackButtonOverrider(
        new QWidget,
        [&counter] {
          ++counter;
          return true;
        },
        parent ? parent : root());
    view->setGeometry(0, 0, 10, 10);
    view->show();
    settle();
    return view;
  }

  // While a view covers the tabs, the root layer under it claims the back action anew, as a page
  // there does when a refresh builds its back button again; then Escape. Answers how often that
  // newest claim ran.
  int escapeAfterTheCoveredLayerClaimsAnew() {
    claim(coveredBacks, AppOp::drawerContext()->rootPage());
    escape();
    settle();
    return coveredBacks;
  }
  int coveredBacks = 0;

  int count(const std::vector<std::string>& lines, const std::string& line) {
    return static_cast<int>(std::count(lines.begin(), lines.end(), line));
  }
};

TEST_F(BackKey, HeldEscapeFiresOnceOnRelease) {
  start();
  int backs = 0;
  claim(backs);
  LogLines log;
  key(QEvent::KeyPress, Qt::Key_Escape);
  EXPECT_EQ(backs, 0);
  for (int i = 0; i < 3; ++i) {
    key(QEvent::KeyRelease, Qt::Key_Escape, true);
    key(QEvent::KeyPress, Qt::Key_Escape, true);
  }
  EXPECT_EQ(backs, 0);
  key(QEvent::KeyRelease, Qt::Key_Escape);
  EXPECT_EQ(backs, 1);
  EXPECT_EQ(count(log.records, "FINEST Key down: Escape"), 1);
  EXPECT_EQ(count(log.records, "FINEST Key repeat: Escape"), 3);
  EXPECT_EQ(count(log.records, "FINEST Key up: Escape"), 1);
  pressKey(Qt::Key_A);
  EXPECT_EQ(backs, 1);
  // A key the handler does not act on may be part of typed text: it is not named.
  EXPECT_EQ(count(log.records, "FINEST Key down: A"), 0);
  // The system back: the back key and the mouse's back button.
  pressKey(Qt::Key_Back);
  EXPECT_EQ(backs, 2);
  EXPECT_EQ(count(log.records, "FINEST Key up: Back"), 1);
  sendMouse(window->windowHandle(), QEvent::MouseButtonRelease, {5, 5}, Qt::BackButton);
  EXPECT_EQ(backs, 3);
}

TEST_F(BackKey, BeforeTheServiceCallbacksTheBackActionDoesNothing) {
  start();
  // As before Notify::initNotify: the fallback is the no-op.
  BackButtonHandler::resetFallback();
  EXPECT_TRUE(AppOp::fireBackButton(root()));
  escape();
  settle();
  EXPECT_TRUE(entries().empty());
  // No handler outside any root.
  QWidget loose;
  delete window;
  window = nullptr;
  settle();
  EXPECT_FALSE(AppOp::fireBackButton(&loose));
}

TEST_F(BackKey, QuitConfirmationOpensOnceCancelsOnEscapeAndExitsAfterTheFlush) {
  start();
  ConsoleLines console;
  // Two quick Escapes: the second comes before the dialog's claim is registered.
  escape();
  escape();
  settle();
  ASSERT_EQ(entries().size(), 1u);
  auto* dialog = qobject_cast<SharedDialogConfirmation*>(topDialog()->view());
  ASSERT_NE(dialog, nullptr);
  EXPECT_NE(dialog->cancelButton(), nullptr);
  escape();
  settle();
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(count(console.lines, "quiting dialog result: 0"), 1);
  EXPECT_TRUE(exits.empty());
  EXPECT_EQ(backend->flushes, 0);

  escape();
  settle();
  ASSERT_NE(topDialog(), nullptr);
  tap(qobject_cast<SharedDialogConfirmation*>(topDialog()->view())->okButton());
  settle();
  EXPECT_EQ(count(console.lines, "quiting dialog result: 1"), 1);
  EXPECT_EQ(backend->flushes, 1);
  EXPECT_EQ(backend->keeps, 1);
  EXPECT_EQ(exits, std::vector<int>{0});
}

TEST_F(BackKey, DialogOverAClaimingPageTakesEscapeFirst) {
  start();
  int page = 0;
  claim(page);
  std::vector<int> results;
  dialogs::showConfirm("T", "M", [&](int a) { results.push_back(a); });
  settle();
  escape();
  settle();
  EXPECT_EQ(results, std::vector<int>{0});
  EXPECT_EQ(page, 0);
  escape();
  settle();
  EXPECT_EQ(page, 1);
}

// The views over the tabs: each keeps the back action from the page it covers, however recently
// that page claimed it.
TEST_F(BackKey, ASubPageKeepsEscapeFromThePageUnderItThatClaimedAnew) {
  start();
  Nav::navigate(std::string("app://sub/my_stars"));
  PageNavigator* sub = root()->registry()->getNavigator("sub");
  ASSERT_TRUE(QTest::qWaitFor([&] { return sub->currentPage() && !sub->animating(); }));
  int over = 0;
  claim(over, sub->viewOf(*sub->currentPage()));
  EXPECT_EQ(escapeAfterTheCoveredLayerClaimsAnew(), 0);
  EXPECT_EQ(over, 1);
}

TEST_F(BackKey, ADrawerKeepsEscapeFromThePageUnderItThatClaimedAnew) {
  start();
  MainScaffold* scaffold = AppOp::drawerContext();
  scaffold->openDrawer();
  settle();
  ASSERT_TRUE(scaffold->isDrawerOpen());
  int over = 0;
  claim(over, scaffold->drawer()->panel());
  EXPECT_EQ(escapeAfterTheCoveredLayerClaimsAnew(), 0);
  EXPECT_EQ(over, 1);
}

TEST_F(BackKey, ADialogKeepsEscapeFromThePageUnderItThatClaimedAnew) {
  start();
  std::vector<int> results;
  dialogs::showConfirm("T", "M", [&](int a) { results.push_back(a); });
  settle();
  EXPECT_EQ(escapeAfterTheCoveredLayerClaimsAnew(), 0);
  EXPECT_TRUE(entries().empty());
  EXPECT_EQ(results, std::vector<int>{0});
}

TEST_F(BackKey, ClaimsEndingOutOfOrderLeaveTheRightCallback) {
  start();
  int older = 0;
  int newer = 0;
  BackButtonOverrider* a = claim(older);
  BackButtonOverrider* b = claim(newer);
  delete a;  // the older claim ends first
  settle();
  escape();
  EXPECT_EQ(newer, 1);
  EXPECT_EQ(older, 0);
  b->hide();
  settle();
  escape();  // no claim left: the quit confirmation
  settle();
  EXPECT_EQ(newer, 1);
  ASSERT_NE(topDialog(), nullptr);
  topDialog()->close(std::nullopt);
  settle();
  // Shown again: claims again, on top.
  b->show();
  settle();
  escape();
  EXPECT_EQ(newer, 2);
  delete b;
  settle();
  EXPECT_EQ(BackButtonOverrider::claimCount(), 0);
}

TEST_F(BackKey, GoBackClosesTheEndDrawerOnItsFirstPageAndPopsDeeper) {
  start();
  Nav::navigate(std::string("app://enddrawer/detail/a"));
  settle();
  MainScaffold* scaffold = AppOp::drawerContext();
  ASSERT_TRUE(scaffold->isEndDrawerOpen());
  PageNavigator* stack = root()->registry()->getNavigator("enddrawer");
  ASSERT_NE(stack, nullptr);
  Nav::navigate(std::string("app://enddrawer/detail/b"));
  settle();
  ASSERT_EQ(stack->index(), 2);
  AppOp::goBack(stack->viewOf(*stack->currentPage()));
  settle();
  EXPECT_EQ(stack->index(), 1);
  EXPECT_TRUE(scaffold->isEndDrawerOpen());
  AppOp::goBack(stack->viewOf(*stack->currentPage()));
  settle();
  EXPECT_FALSE(scaffold->isEndDrawerOpen());
}

TEST_F(BackKey, EscapeNeverClosesADrawerOrDialogThroughQtDefaults) {
  start();
  // A back action that does nothing: anything that closes now came from Qt's own handling.
  Notify::installBackFallback = nullptr;
  BackButtonHandler::resetFallback();
  MainScaffold* scaffold = AppOp::drawerContext();
  scaffold->openDrawer();
  settle();
  ASSERT_TRUE(scaffold->isDrawerOpen());
  auto* field = new QLineEdit(scaffold->drawer()->panel());
  field->show();
  field->setFocus();
  field->setText("kept");
  QKeyEvent shortcut(QEvent::ShortcutOverride, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(field, &shortcut);
  EXPECT_TRUE(shortcut.isAccepted());
  QKeyEvent press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QCoreApplication::sendEvent(field, &press);
  escape();
  settle();
  EXPECT_TRUE(scaffold->isDrawerOpen());
  EXPECT_EQ(field->text(), "kept");
}

}  // namespace
