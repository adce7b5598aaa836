// What an entry of the overlay layer covers: a drawer that has slid in holds the views under the
// layer still (no paint reaches them, the window keeps showing them as they were, dimmed), until
// a refresh of the application root or the drawer's leaving.
#include <QtGui/QPainter>
#include <QtGui/QScreen>

#include "shell_fixture.h"
#include "ui/kit/theme_palette.h"
#include "ui/shell/drawer_entry.h"
#include "ui/shell/main_scaffold.h"
#include "ui/shell/nav.h"
#include "ui/shell/overlay_layer.h"

namespace {

// A view under the layer that paints one colour, counting its paints.
class Swatch : public QWidget {
 public:
  using QWidget::QWidget;
  QColor colour = Qt::red;
  int paints = 0;

 protected:
  void paintEvent(QPaintEvent*) override {
    ++paints;
    QPainter(this).fillRect(rect(), colour);
  }
};

class OverlayCover : public ShellFixture {
 protected:
  // The colour the window shows at the swatch's centre.
  QColor shownAtSwatch() const {
    const QPoint at = swatch->mapTo(window, swatch->rect().center());
    return window->screen()->grabWindow(window->winId()).toImage().pixelColor(at);
  }
  static bool near(const QColor& a, const QColor& b) {
    return std::abs(a.red() - b.red()) + std::abs(a.green() - b.green()) + std::abs(a.blue() - b.blue()) <= 6;
  }
  // A colour under the open drawer's scrim.
  static QColor dimmed(const QColor& c) {
    const auto dim = [](int v) { return v * (255 - palette::scrimDrawerAlpha) / 255; };
    return QColor(dim(c.red()), dim(c.green()), dim(c.blue()));
  }

  Swatch* swatch = nullptr;
};

TEST_F(OverlayCover, ADrawerHoldsWhatItCoversStillTillARefreshOrItsLeaving) {
  start();
  MainScaffold* scaffold = AppOp::drawerContext();
  swatch = new Swatch(scaffold);
  swatch->setGeometry(10, 10, 40, 40);
  swatch->show();
  swatch->raise();
  settle();
  Nav::navigate(std::string("app://enddrawer/detail/a"));
  DrawerEntry* drawer = scaffold->endDrawer();
  ASSERT_NE(drawer, nullptr);
  ASSERT_TRUE(QTest::qWaitFor([&] { return !drawer->sliding(); }));
  settle();
  ASSERT_GT(drawer->panel()->x(), swatch->geometry().right());  // the swatch lies under the scrim
  EXPECT_TRUE(near(shownAtSwatch(), dimmed(Qt::red))) << shownAtSwatch().name().toStdString();
  EXPECT_TRUE(root()->overlay()->covered());

  const int paints = swatch->paints;
  swatch->colour = Qt::blue;
  swatch->update();
  ASSERT_TRUE(timerTicksPassed(16, 4));
  EXPECT_EQ(swatch->paints, paints);
  EXPECT_TRUE(near(shownAtSwatch(), dimmed(Qt::red))) << shownAtSwatch().name().toStdString();

  // A refresh of the application root (a setting changed) shows in the dimmed picture.
  root()->refresh();
  EXPECT_TRUE(QTest::qWaitFor([&] { return near(shownAtSwatch(), dimmed(Qt::blue)); }))
      << shownAtSwatch().name().toStdString();

  // Leaving, the drawer shows them live at once, and is gone undimmed.
  swatch->colour = Qt::green;
  swatch->update();
  ASSERT_TRUE(timerTicksPassed(16, 4));
  EXPECT_TRUE(near(shownAtSwatch(), dimmed(Qt::blue)));
  scaffold->closeEndDrawer();
  EXPECT_FALSE(root()->overlay()->covered());
  ASSERT_TRUE(QTest::qWaitFor([&] { return scaffold->endDrawer() == nullptr; }));
  settle();
  EXPECT_TRUE(near(shownAtSwatch(), QColor(Qt::green))) << shownAtSwatch().name().toStdString();
}

}  // namespace
