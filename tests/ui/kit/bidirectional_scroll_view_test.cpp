#include <gtest/gtest.h>

#include <QApplication>
#include <QMouseEvent>
#include <QPushButton>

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

}  // namespace
