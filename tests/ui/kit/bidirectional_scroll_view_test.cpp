#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>
#include <QWheelEvent>

#include "support/wheel.h"
#include "ui/kit/bidirectional_scroll_view.h"
#include "ui/kit/bidirectional_scroll_view_controller.h"

namespace {

// Sends a mouse event to the widget under `viewPos`, as the window system would.
void sendMouseUnder(QWidget* view, QEvent::Type type, QPointF viewPos, Qt::MouseButtons buttons) {
  QWidget* target = view->childAt(viewPos.toPoint());
  if (!target) target = view;
  const QPointF global = view->mapToGlobal(viewPos);
  QMouseEvent e(type, target->mapFromGlobal(global), global, Qt::LeftButton, buttons, Qt::NoModifier);
  QApplication::sendEvent(target, &e);
}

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
  sendMouseUnder(t.view.get(), QEvent::MouseButtonPress, {350, 250}, Qt::LeftButton);
  for (int x = 330; x >= -450; x -= 60)
    sendMouseUnder(t.view.get(), QEvent::MouseMove, {double(x), 200}, Qt::LeftButton);
  sendMouseUnder(t.view.get(), QEvent::MouseButtonRelease, {-450, 200}, Qt::NoButton);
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
  sendMouseUnder(t.view.get(), QEvent::MouseButtonPress, {150, 120}, Qt::LeftButton);
  sendMouseUnder(t.view.get(), QEvent::MouseButtonRelease, {150, 120}, Qt::NoButton);
  EXPECT_EQ(t.clicks, 1);
  EXPECT_EQ(t.view->offset(), QPointF(0, 0));

  // A drag that starts on it scrolls, and the button neither clicks nor stays down.
  sendMouseUnder(t.view.get(), QEvent::MouseButtonPress, {150, 120}, Qt::LeftButton);
  sendMouseUnder(t.view.get(), QEvent::MouseMove, {140, 110}, Qt::LeftButton);
  sendMouseUnder(t.view.get(), QEvent::MouseMove, {100, 80}, Qt::LeftButton);
  sendMouseUnder(t.view.get(), QEvent::MouseButtonRelease, {100, 80}, Qt::NoButton);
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
