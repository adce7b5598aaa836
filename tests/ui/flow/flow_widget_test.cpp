#include "ui/flow/flow_widget.h"

#include <gtest/gtest.h>

#include <QtWidgets/QApplication>
#include <QtWidgets/QLabel>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QVBoxLayout>

#include <functional>
#include <memory>

#include "support/qt_app.h"
#include "ui/flow/qt_flow_dispatcher.h"

namespace {

class StateNotifier : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testApp<QApplication>();
    installQtFlowDispatcher();
  }
  // Runs what is queued: a rebuild's delivery, then the build that it queues. Counted in rounds of
  // posted events, not in time: under load a fixed wait can end before anything ran.
  static void settle() {
    for (int round = 0; round < 3; ++round) QCoreApplication::sendPostedEvents();
  }
  // Waits until `done` holds, then runs what is still queued, so that a surplus build would show.
  static void settleWhen(const std::function<bool()>& done) {
    EXPECT_TRUE(QTest::qWaitFor(done));
    settle();
  }

  static std::unique_ptr<FlowWidget> view(FlowState* flow) {
    return std::make_unique<FlowWidget>(
        flow, [](FlowWidget& self) { return new QLabel(QString::number(self.buildCount())); });
  }
};

TEST_F(StateNotifier, TwoViewsRebuildOnceAfterOneRebuildAndOnceAfterThreeInOneTurn) {
  FlowVoid flow;
  auto a = view(&flow);
  auto b = view(&flow);
  ASSERT_EQ(a->buildCount(), 1);

  flow.rebuild();
  settleWhen([&] { return a->buildCount() >= 2 && b->buildCount() >= 2; });
  EXPECT_EQ(a->buildCount(), 2);
  EXPECT_EQ(b->buildCount(), 2);

  flow.rebuild();
  flow.rebuild();
  flow.rebuild();
  settleWhen([&] { return a->buildCount() >= 3 && b->buildCount() >= 3; });
  EXPECT_EQ(a->buildCount(), 3);
  EXPECT_EQ(b->buildCount(), 3);
  EXPECT_EQ(static_cast<QLabel*>(a->child())->text(), "3");
}

TEST_F(StateNotifier, ViewsDisposedThenANewViewFollowsTheNewChannel) {
  FlowInt flow;
  auto first = view(&flow);
  first.reset();
  EXPECT_FALSE(flow.hasController());
  auto second = view(&flow);
  flow.value = 5;
  settle();
  EXPECT_EQ(second->buildCount(), 1);  // assigning the value alone rebuilds nothing
  flow.rebuild();
  settleWhen([&] { return second->buildCount() >= 2; });
  EXPECT_EQ(second->buildCount(), 2);
}

TEST_F(StateNotifier, ViewMovedToAnotherNotifierFollowsOnlyTheNewOne) {
  FlowVoid oldFlow, newFlow;
  auto v = view(&oldFlow);
  v->setFlow(&newFlow);
  const int afterMove = v->buildCount();
  EXPECT_FALSE(oldFlow.hasController());  // its only subscriber left

  oldFlow.rebuild();
  settle();
  EXPECT_EQ(v->buildCount(), afterMove);
  newFlow.rebuild();
  settleWhen([&] { return v->buildCount() > afterMove; });
  EXPECT_EQ(v->buildCount(), afterMove + 1);
}

TEST_F(StateNotifier, ViewWithoutNotifierNeverRebuildsOnItsOwn) {
  FlowVoid unrelated;
  auto v = view(nullptr);
  auto watcher = view(&unrelated);
  unrelated.rebuild();
  settle();
  EXPECT_EQ(v->buildCount(), 1);
  v->build();  // its owner's rebuild still builds it
  EXPECT_EQ(v->buildCount(), 2);
}

// The focus on a control of a view that rebuilds (a level line a key has just changed) stays at the
// same place in the new view, not on whatever follows the old one in the window; a build with fewer
// controls leaves it on the last, and one while the focus is elsewhere does not touch it.
TEST_F(StateNotifier, ARebuildKeepsTheKeyboardFocusAtItsPlace) {
  FlowVoid flow;
  int buttons = 3;
  QWidget window;
  auto* layout = new QVBoxLayout(&window);
  auto* before = new QLineEdit;
  auto* v = new FlowWidget(&flow, [&](FlowWidget& self) {
    auto* box = new QWidget;
    auto* column = new QVBoxLayout(box);
    for (int i = 0; i < buttons; ++i) {
      auto* button = new QPushButton(QString("%1 of build %2").arg(i).arg(self.buildCount()));
      button->setObjectName(QString("button%1").arg(i));
      column->addWidget(button);
    }
    return box;
  });
  auto* after = new QLineEdit;
  layout->addWidget(before);
  layout->addWidget(v);
  layout->addWidget(after);
  window.show();
  QApplication::setActiveWindow(&window);
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
  const auto focusedButton = [] { return qobject_cast<QPushButton*>(QApplication::focusWidget()); };

  v->child()->findChild<QWidget*>("button1")->setFocus(Qt::TabFocusReason);
  const struct {
    int buttons;
    const char* focused;
  } builds[] = {{3, "button1"}, {3, "button1"}, {1, "button0"}};
  for (const auto& build : builds) {
    SCOPED_TRACE(build.buttons);
    buttons = build.buttons;
    const int count = v->buildCount();
    flow.rebuild();
    settleWhen([&] { return v->buildCount() > count; });
    QPushButton* focused = focusedButton();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), build.focused);
    EXPECT_TRUE(v->child()->isAncestorOf(focused)) << "in the new view";
    EXPECT_TRUE(focused->isVisible());
  }
  after->setFocus(Qt::TabFocusReason);
  const int count = v->buildCount();
  flow.rebuild();
  settleWhen([&] { return v->buildCount() > count; });
  EXPECT_EQ(QApplication::focusWidget(), after);
}

}  // namespace
