#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>

#include "support/pointer_input.h"
#include "ui/kit/bidirectional_scroll_view.h"
#include "ui/kit/bidirectional_scroll_view_controller.h"

namespace {

struct Tree {
  BidirectionalScrollViewController controller;
  std::vector<QPointF> reports;
  QPushButton* node = nullptr;
  int clicks = 0;
  std::unique_ptr<BidirectionalScrollView> view;

  Tree() {
    auto* content = new QWidget;
    content->setFixedSize(1000, 800);
    node = new QPushButton("node", content);
    node->setGeometry(100, 100, 120, 40);
    QObject::connect(node, &QPushButton::clicked, [this] { ++clicks; });
    controller.onScroll = [this](QPointF o) { reports.push_back(o); };
    view = std::make_unique<BidirectionalScrollView>(content, &controller);
    view->resize(400, 300);
    view->show();
  }
};

TEST(BiScroll, WidgetMeasuresDragsAndJumps) {
  Tree t;
  EXPECT_EQ(t.view->model().contentSize().x, 1000);
  EXPECT_EQ(t.view->model().contentSize().y, 800);
  sendMouseUnder(t.view.get(), QEvent::MouseButtonPress, {350, 250});
  for (int x = 330; x >= -450; x -= 60) sendMouseUnder(t.view.get(), QEvent::MouseMove, {double(x), 200});
  sendMouseUnder(t.view.get(), QEvent::MouseButtonRelease, {-450, 200});
  EXPECT_EQ(t.view->offset(), QPointF(600, 50));
  EXPECT_EQ(t.view->child()->geometry(), QRect(-600, -50, 1000, 800));
  ASSERT_FALSE(t.reports.empty());
  EXPECT_EQ(t.reports.back(), QPointF(600, 50));

  const size_t reported = t.reports.size();
  t.controller.jumpTo({50, 20});
  EXPECT_EQ(t.view->child()->pos(), QPoint(-50, -20));
  EXPECT_EQ(t.reports.size(), reported);
  t.view->hide();
}

TEST(BiScroll, WidgetDragStartingOnAButtonScrollsWithoutClicking) {
  Tree t;
  // A plain click on the node still clicks it.
  tapAt(t.view.get(), {150, 120});
  EXPECT_EQ(t.clicks, 1);
  EXPECT_EQ(t.view->offset(), QPointF(0, 0));

  // A drag that starts on it scrolls, and the button neither clicks nor stays down.
  sendMouseUnder(t.view.get(), QEvent::MouseButtonPress, {150, 120});
  sendMouseUnder(t.view.get(), QEvent::MouseMove, {140, 110});
  sendMouseUnder(t.view.get(), QEvent::MouseMove, {100, 80});
  sendMouseUnder(t.view.get(), QEvent::MouseButtonRelease, {100, 80});
  EXPECT_EQ(t.clicks, 1);
  EXPECT_FALSE(t.node->isDown());
  EXPECT_EQ(t.view->offset(), QPointF(50, 40));
}

// A wheel turned over the content (on a button, as the pointer rests) scrolls the view: down, and
// sideways with Shift or a sideways wheel; a touchpad's pixels move it by as many.
TEST(BiScroll, TheWheelScrollsBothWays) {
  Tree t;
  // On the node, where the pointer rests.
  const auto wheel = [&](QPoint angle, QPoint pixels, Qt::KeyboardModifiers modifiers) {
    turnWheel(t.view.get(), QPoint(150, 120), angle, pixels, modifiers);
  };
  const qreal notch = QApplication::wheelScrollLines() * 20;
  wheel({0, -120}, {}, Qt::NoModifier);
  EXPECT_EQ(t.view->offset(), QPointF(0, notch));
  EXPECT_EQ(t.view->child()->pos(), QPoint(0, -int(notch)));
  ASSERT_FALSE(t.reports.empty());
  EXPECT_EQ(t.reports.back(), QPointF(0, notch));
  wheel({0, -120}, {}, Qt::ShiftModifier);
  EXPECT_EQ(t.view->offset(), QPointF(notch, notch));
  wheel({-120, 0}, {}, Qt::NoModifier);
  EXPECT_EQ(t.view->offset(), QPointF(2 * notch, notch));
  wheel({0, 120}, {0, 25}, Qt::NoModifier);
  EXPECT_EQ(t.view->offset(), QPointF(2 * notch, notch - 25));
  // Never past the content's edges.
  for (int i = 0; i < 50; ++i) wheel({0, 120}, {}, Qt::NoModifier);
  EXPECT_EQ(t.view->offset().y(), 0);
  EXPECT_EQ(t.clicks, 0);
}

}  // namespace
