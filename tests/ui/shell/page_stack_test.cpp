// Page stacks and their registry, without the rest of the shell.
#include <gtest/gtest.h>

#include <QtCore/QPromise>
#include <QtCore/QVariantAnimation>
#include <QtWidgets/QApplication>
#include <QtWidgets/QLineEdit>

#include <map>
#include <memory>

#include "support/qt_app.h"
#include "support/settle.h"
#include "ui/flow/qt_flow_dispatcher.h"
#include "ui/kit/back_button_overrider.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/shared_widgets.h"
#include "ui/shell/kit_shell_seams.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"

namespace {

// A registry with stacks whose pages are text fields, counting how often each URL was built.
class PageStackTest : public ::testing::Test {
 protected:
  // Each test gets a new fixture object, so `builds` starts empty and the registry is newly made.
  // The application object from testApp and the flow dispatcher are installed before any stack
  // exists.
  void SetUp() override {
    testApp<QApplication>();
    installQtFlowDispatcher();
    registry = std::make_unique<PageNavigatorController>();
    registry->resize(400, 300);
  }

  // Makes a stack whose page builder creates a QLineEdit child of the stack, named after the page
  // URL and counted in `builds`, then adds the stack to the registry as a layer. The registry is
  // also the last constructor argument, and `emptyAction` is handed on unchanged.
  PageNavigator* mount(const std::string& name, std::function<void()> emptyAction = {}) {
    auto* stack = new PageNavigator(
        name,
        [this](PageNavigator& s, const PageNavigationData& page) -> QWidget* {
          // Counting per URL lets a test tell a view that was kept alive from one that was built
          // again: in CoveredPageKeepsItsInputAndAPageTwoBackIsBuiltAnew, "B" is built once and
          // "A" twice.
          ++builds[page.url];
          auto* field = new QLineEdit(&s);
          // The object name carries the URL, so `shown(stack)->objectName()` tells which page is
          // on screen, for example "/" after popToRoot.
          field->setObjectName(QString::fromStdString(page.url));
          return field;
        },
        std::move(emptyAction), registry.get());
    registry->addLayer(stack);
    return stack;
  }

  // Dereferences currentPage() without a check, so it must not be called on a stack that shows
  // nothing, such as one with an empty action before its first push. qobject_cast gives null if
  // the view is not a QLineEdit.
  static QLineEdit* shown(PageNavigator& stack) {
    return qobject_cast<QLineEdit*>(stack.viewOf(*stack.currentPage()));
  }

  // Walks every slot from 0 to pageCount()-1, including pages past the current index, and writes
  // "(empty)" where getPage gives null. One assertion can then compare the whole history.
  static std::vector<std::string> urls(const PageNavigator& stack) {
    std::vector<std::string> out;
    for (std::size_t i = 0; i < stack.pageCount(); ++i) {
      const PageNavigationData* page = stack.getPage(static_cast<int>(i));
      out.push_back(page ? page->url : "(empty)");
    }
    return out;
  }

  std::unique_ptr<PageNavigatorController> registry;
  std::map<std::string, int> builds;
};

// Trace: three pushes give [/,A,B,C] at index 3, and two pops move the index to 1 on "A". Pushing
// "D" then drops "B" and "C", which leaves [/,A,D] at index 2.
TEST_F(PageStackTest, PushingAfterGoingBackDiscardsThePagesGoneBackFrom) {
  PageNavigator& stack = *mount("home");
  stack.push("A");
  stack.push("B");
  stack.push("C");
  stack.pop();
  stack.pop();
  stack.push("D");
  EXPECT_EQ(urls(stack), (std::vector<std::string>{"/", "A", "D"}));
  EXPECT_EQ(stack.index(), 2);
  EXPECT_EQ(stack.currentPage()->url, "D");
}

// With an empty action the stack begins with no page. Going back from its only pushed page, by pop
// or by popToRoot, runs the action once each time and leaves no current page at index 0.
TEST_F(PageStackTest, EmptyActionRunsWhenLeavingTheFirstRealPage) {
  int emptied = 0;
  PageNavigator& empty = *mount("sub", [&] { ++emptied; });
  EXPECT_EQ(empty.currentPage(), nullptr);  // shows nothing until the first push
  empty.push("A");
  empty.pop();
  EXPECT_EQ(emptied, 1);
  EXPECT_EQ(empty.currentPage(), nullptr);
  EXPECT_EQ(empty.index(), 0);

  empty.push("B");
  empty.popToRoot();
  EXPECT_EQ(emptied, 2);

  // Mounted without an empty action, this stack has "/" as its root, and neither pop nor popToRoot
  // can leave it.
  PageNavigator& rooted = *mount("home");
  rooted.pop();
  rooted.popToRoot();
  EXPECT_EQ(rooted.currentPage()->url, "/");  // nothing to go back to
}

// Three separate signals are checked: the sliding flag, the animating flag and the animation's own
// state. All three must be off right after popToRoot.
TEST_F(PageStackTest, PopToRootIsImmediateAndNeverSlides) {
  PageNavigator& stack = *mount("home");
  stack.push("A");
  stack.push("B");
  stack.popToRoot();
  EXPECT_EQ(stack.index(), 0);
  EXPECT_FALSE(stack.sliding());
  EXPECT_FALSE(stack.animating());
  EXPECT_EQ(stack.slideAnimation()->state(), QAbstractAnimation::Stopped);
  EXPECT_EQ(shown(stack)->objectName(), "/");
}

TEST_F(PageStackTest, APushDuringTheBackSlideIsIgnored) {
  PageNavigator& stack = *mount("home");
  stack.push("A");
  stack.push("B");
  // The argument true asks for the animated back slide, unlike the plain pop calls elsewhere.
  stack.pop(true);
  EXPECT_TRUE(stack.animating());
  EXPECT_TRUE(stack.sliding());
  // leaving() is an optional page, present only while a slide runs. It is dereferenced here
  // because the slide has just started.
  QWidget* leaving = stack.viewOf(*stack.leaving());
  ASSERT_NE(leaving, nullptr);
  EXPECT_TRUE(leaving->isVisibleTo(&stack));  // both pages show during the slide

  // This push arrives while the slide runs and is dropped, so the current page stays "A".
  stack.push("C");
  EXPECT_EQ(stack.currentPage()->url, "A");

  // Driven to its end: only the current page stays, the page gone back from is discarded.
  stack.slideAnimation()->setCurrentTime(stack.slideAnimation()->duration());
  EXPECT_FALSE(stack.animating());
  EXPECT_FALSE(stack.sliding());
  EXPECT_FALSE(stack.leaving().has_value());
  EXPECT_EQ(urls(stack), (std::vector<std::string>{"/", "A"}));
  // The same push is accepted once the slide has ended.
  stack.push("C");
  EXPECT_EQ(stack.currentPage()->url, "C");
}

TEST_F(PageStackTest, CoveredPageKeepsItsInputAndAPageTwoBackIsBuiltAnew) {
  PageNavigator& stack = *mount("home");
  stack.push("A");
  QLineEdit* a = shown(stack);
  a->setText("typed");
  stack.push("B");
  // Slot 1 holds "A" because slot 0 is the root "/".
  EXPECT_EQ(stack.viewOf(*stack.getPage(1)), a);  // covered, hidden, alive
  EXPECT_FALSE(a->isVisibleTo(&stack));
  stack.pop();
  EXPECT_EQ(shown(stack), a);
  EXPECT_EQ(a->text(), "typed");
  // Posted deferred deletions are processed before counting, so the check sees the stack after the
  // popped view is really gone.
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(builds["B"], 1);  // gone back from: not built again, not even hidden

  // Trace: [/,A,B,C] at index 3. The first pop shows "B", one back and still alive. The second pop
  // reaches "A", two back, which is built a second time, so its typed text is gone.
  stack.push("B");
  stack.push("C");
  stack.pop();
  stack.pop();
  QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_EQ(builds["A"], 2);
  EXPECT_EQ(shown(stack)->text(), "");
}

// "Y" is registered and gets its event at once. "X" is not registered yet, so its event waits in
// pendingEvents("X").
TEST_F(PageStackTest, QueuedEventsReachOnlyTheirOwnStack) {
  PageNavigator& y = *mount("Y");
  registry->navigateQueuePages("X", {{PageNavigationEventType::Push, "x1"}});
  registry->navigateQueuePages("Y", {{PageNavigationEventType::Push, "y1"}});
  EXPECT_EQ(urls(y), (std::vector<std::string>{"/", "y1"}));
  ASSERT_EQ(registry->pendingEvents("X").size(), 1U);

  // X registers while it is built and receives its event after that frame, on its own first
  // page.
  PageNavigator& x = *mount("X");
  EXPECT_EQ(x.currentPage()->url, "/");
  // Delivery to "X" comes later, not during mount, hence the wait of up to 2000 ms.
  ASSERT_TRUE(QTest::qWaitFor([&] { return x.currentPage()->url == "x1"; }, 2000));
  EXPECT_EQ(urls(x), (std::vector<std::string>{"/", "x1"}));
  EXPECT_TRUE(registry->pendingEvents("X").empty());
  EXPECT_EQ(urls(y), (std::vector<std::string>{"/", "y1"}));
}

TEST_F(PageStackTest, RegistryAppliesEventKindsInOrderAndForgetsRemovedStacks) {
  PageNavigator* stack = mount("home");
  // Applied in order: push A, push B, pop back to A, then Init. The stack ends on "A".
  registry->navigateQueuePages("home", {{PageNavigationEventType::Push, "A"},
                                        {PageNavigationEventType::Push, "B"},
                                        {PageNavigationEventType::Pop, ""},
                                        {PageNavigationEventType::Init, ""}});
  EXPECT_EQ(stack->currentPage()->url, "A");
  registry->navigateQueuePages("home", {{PageNavigationEventType::PopToRoot, ""}});
  EXPECT_EQ(stack->index(), 0);
  EXPECT_EQ(registry->getNavigator("home"), stack);
  // Deleting the stack removes its registration, and getNavigator gives null from then on.
  delete stack;
  EXPECT_EQ(registry->getNavigator("home"), nullptr);
}

// The kit's floating back button and popPage, through the shell's page stacks.
using KitTexts = PageStackTest;

TEST_F(KitTexts, FloatingBackButtonPopsOnePageOfTheNearestStack) {
  installKitShellSeams();
  PageNavigator& stack = *mount("home");
  stack.push("A");
  stack.push("B");
  registry->show();
  QWidget* page = shown(stack);
  ASSERT_NE(page, nullptr);

  // A pending answer that completes with true leaves exactly one page, without sliding.
  QPromise<std::optional<bool>> confirm;
  // The promise is started but gets no result yet, so the leave answer handed to the button stays
  // pending.
  confirm.start();
  std::unique_ptr<QWidget> button(shared_widgets::buildBackFloatingButton(
      page, [&]() -> shared_widgets::LeaveAnswer { return confirm.future(); }));
  button->show();
  // The button's back claim shows up only after event processing, so the test waits for claimCount
  // to become non-zero.
  ASSERT_TRUE(QTest::qWaitFor([] { return BackButtonOverrider::claimCount() > 0; }, 1000));
  // The claim reports true even though the answer is still pending. Page "B" stays until the
  // promise gets its result.
  EXPECT_EQ(BackButtonOverrider::runTopClaim(), std::optional<bool>(true));
  settle();
  EXPECT_EQ(stack.currentPage()->url, "B");
  confirm.addResult(std::optional<bool>(true));
  confirm.finish();
  // Completing with true pops exactly one page without a slide. In this case "B" is still listed
  // past index 1.
  ASSERT_TRUE(QTest::qWaitFor([&] { return stack.currentPage()->url == "A"; }, 1000));
  EXPECT_FALSE(stack.sliding());
  settle();
  EXPECT_EQ(urls(stack), (std::vector<std::string>{"/", "A", "B"}));
  EXPECT_EQ(stack.index(), 1);

  // Outside every stack nothing happens.
  QWidget loose;
  shared_widgets::popPage(&loose);
  EXPECT_EQ(stack.index(), 1);
  // Both seams are reset to null so that tests run later in the process do not reach this
  // fixture's stacks.
  PageStackAccess::install(nullptr);
  LinkHandler::install(nullptr);
}

TEST_F(PageStackTest, TextForms) {
  EXPECT_EQ(PageNavigationData::make("app://home/").toString(), "PageNavigationData: [app://home/]");
  EXPECT_EQ(PageNavigationEvent({PageNavigationEventType::Push, "app://me/x"}).toString(),
            "PageNavigationEventType.Push app://me/x");
  EXPECT_EQ(toString(PageNavigationEventType::PopToRoot), "PageNavigationEventType.PopToRoot");
}

}  // namespace
