/*
 * Drives GestureTransformable, a pan-and-zoom view of a 200 × 100 label inside a 300 × 200 area,
 * through synthetic wheel, drag and tap input and through a GestureTransformableStream. Results
 * are read back from model() scale and translation, from matrix(), from the onScale, onTranslate,
 * onTap and onDoubleTap callbacks, and from rendered pixels. One test nests the view in a scroll
 * area to show that its input goes no further than the view.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>
#include <QVBoxLayout>

#include "support/pointer_input.h"
#include "ui/kit/gesture_transformable.h"
#include "ui/kit/gesture_transformable_stream.h"

namespace {

// Counts the mouse and wheel events that reach a widget.
class EventCounter : public QObject {
 public:
  int mouse = 0;
  int wheel = 0;
  // Returns false, so events are only counted, never consumed, and still reach their target.
  bool eventFilter(QObject*, QEvent* e) override {
    switch (e->type()) {
      case QEvent::MouseButtonPress:
      case QEvent::MouseMove:
      case QEvent::MouseButtonRelease:
        ++mouse;
        break;
      case QEvent::Wheel:
        ++wheel;
        break;
      default:
        break;
    }
    return false;
  }
};

// The fixed-size, red-filled label makes the rendered pixels show exactly where the transformed
// content lands.
QLabel* content() {
  auto* label = new QLabel("map");
  label->setFixedSize(200, 100);
  label->setAutoFillBackground(true);
  QPalette p = label->palette();
  p.setColor(QPalette::Window, Qt::red);
  label->setPalette(p);
  return label;
}

TEST(PanZoom, WidgetWheelAndDragReachTheModel) {
  GestureTransformable view(content(), QSize(300, 200));
  std::vector<double> scales;
  std::vector<QPointF> translations;
  view.onScale = [&](double s) { scales.push_back(s); };
  view.onTranslate = [&](QPointF t) { translations.push_back(t); };
  view.resize(300, 200);
  view.show();

  // A −120 wheel delta is one notch and scales by 0.9.
  sendWheel(&view, {100, 50}, {0, -120});  // one notch towards the user zooms out
  EXPECT_NEAR(view.model().scale(), 0.9, 1e-12);
  EXPECT_EQ(scales.size(), 1u);
  // The content point under (100, 50) was (100, 50) before the zoom and must still be after it, so
  // zooming keeps the point under the pointer fixed.
  const QPointF under = view.matrix().inverted().map(QPointF(100, 50));
  EXPECT_NEAR(under.x(), 100, 1e-9);  // the point under the pointer stays
  EXPECT_NEAR(under.y(), 50, 1e-9);

  const QPointF before = QPointF(view.model().translation().x, view.model().translation().y);
  sendDrag(&view, {150, 100}, {180, 90}, 4, 5);  // about 1500 px/s at release
  const QPointF after(view.model().translation().x, view.model().translation().y);
  // The drag from (150, 100) to (180, 90) shifts translation by exactly (30, −10), unaffected by
  // the 0.9 scale.
  EXPECT_NEAR(after.x() - before.x(), 30, 1e-9);
  EXPECT_NEAR(after.y() - before.y(), -10, 1e-9);
  ASSERT_FALSE(translations.empty());
  EXPECT_EQ(translations.back(), after);
  ASSERT_TRUE(view.model().flingScheduled());
  view.hide();
  // Hiding the view must cancel the fling the drag's release speed scheduled.
  EXPECT_FALSE(view.model().flingScheduled()) << "no fling runs in a hidden view";
}

TEST(PanZoom, WidgetDragInsideAScrollAreaStaysWithTheView) {
  QScrollArea area;
  auto* page = new QWidget;
  auto* layout = new QVBoxLayout(page);
  auto* view = new GestureTransformable(content(), QSize(300, 200));
  view->setFixedSize(300, 200);
  layout->addWidget(view);
  // The 2000 spacing makes the page taller than the area, so a drag or wheel that leaked out could
  // scroll it.
  layout->addSpacing(2000);
  area.setWidget(page);
  area.resize(400, 300);
  area.show();
  QCoreApplication::processEvents();
  ASSERT_GT(area.verticalScrollBar()->maximum(), 0);
  EventCounter outside;
  page->installEventFilter(&outside);
  // Filters on both the page and the viewport catch any mouse or wheel event passed up from the
  // view.
  area.viewport()->installEventFilter(&outside);

  sendDrag(view, {50, 50}, {50, 150});
  sendWheel(view, {50, 50}, {0, -120});
  EXPECT_EQ(outside.mouse, 0);
  EXPECT_EQ(outside.wheel, 0);
  EXPECT_EQ(area.verticalScrollBar()->value(), 0);
  // The drag moved the content down by 100; the wheel then zoomed out about (50, 50).
  EXPECT_NEAR(view->model().translation().x, 5, 1e-9);
  EXPECT_NEAR(view->model().translation().y, 95, 1e-9);
}

TEST(PanZoom, WidgetAppliesOwnerRecordsAndPaintsThroughTheTransform) {
  GestureTransformableStream stream;
  GestureTransformable view(content(), QSize(300, 200));
  view.setStream(&stream);
  view.resize(300, 200);
  view.show();
  bool done = false;
  // The stream calls the event's completion callback synchronously, so done is already true on the
  // next line.
  stream.add({{100, 50}, 0.5, GestureTransformableEvent::Update, [&] { done = true; }});
  EXPECT_TRUE(done);
  // Scale 0.5 about (100, 50) maps (10, 10) to (100 + 5, 50 + 5).
  EXPECT_EQ(view.matrix().map(QPointF(10, 10)), QPointF(105, 55));

  // The 200 x 100 red content now covers (100, 50) .. (200, 100).
  QImage image(view.size(), QImage::Format_ARGB32);
  image.fill(Qt::white);
  view.render(&image);
  EXPECT_EQ(image.pixelColor(150, 75), QColor(Qt::red));
  // (90, 75) lies left of the content and (150, 105) lies below it, so neither may be red.
  EXPECT_NE(image.pixelColor(90, 75), QColor(Qt::red));
  EXPECT_NE(image.pixelColor(150, 105), QColor(Qt::red));

  // A new subscription replaces the old one.
  GestureTransformableStream other;
  view.setStream(&other);
  stream.add({{0, 0}, 3, GestureTransformableEvent::Update, nullptr});
  // After the switch, events on the old stream no longer reach the model, and scale stays at 0.5.
  EXPECT_EQ(view.model().scale(), 0.5);
  other.add({{0, 0}, 3, GestureTransformableEvent::Update, nullptr});
  EXPECT_EQ(view.model().scale(), 3);
}

TEST(PanZoom, WidgetReportsTapsAndDoubleTaps) {
  GestureTransformable view(content(), QSize(300, 200));
  std::vector<QPointF> taps, doubleTaps;
  view.onTap = [&](QPointF p) { taps.push_back(p); };
  view.onDoubleTap = [&](QPointF p) { doubleTaps.push_back(p); };
  view.resize(300, 200);
  view.show();
  // Two quick taps near each other are one double tap.
  sendTap(&view, {40, 40});
  sendTap(&view, {42, 41});
  EXPECT_TRUE(taps.empty());
  // The double tap reports the second tap's position.
  EXPECT_EQ(doubleTaps, (std::vector<QPointF>{{42, 41}}));
  // A tap far from a waiting one settles the first as a single tap.
  sendTap(&view, {10, 10});
  // The far tap settles (10, 10) as a single tap and then waits itself.
  sendTap(&view, {250, 150});
  EXPECT_EQ(taps, (std::vector<QPointF>{{10, 10}}));
  // A drag is never a tap.
  sendDrag(&view, {100, 100}, {120, 100});
  // The drag is not a tap, but starting it settles the waiting (250, 150) as a single tap.
  EXPECT_EQ(taps, (std::vector<QPointF>{{10, 10}, {250, 150}}));
  EXPECT_EQ(doubleTaps.size(), 1u);
}

}  // namespace
