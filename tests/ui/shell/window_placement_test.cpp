// The window fits the display it opens on: the wanted 1280 × 800 or the display's available area,
// whichever is smaller, centred, its frame inside the area. Run once per faked display (an
// offscreen screen of a given size, at a given scale factor; see CMakeLists.txt), and the
// placement rule on its own over a table of areas and frames. And a window brought back to the
// front (a second start of the program asks for it) comes back as it was before it was minimised.
#include <gtest/gtest.h>

#include <QtGui/QScreen>
#include <QtWidgets/QApplication>

#include "support/qt_app.h"
#include "ui/shell/app_shell.h"
#include "ui/shell/main_window.h"

namespace {

TEST(WindowPlacement, TheWindowFitsTheAvailableArea) {
  testApp<QApplication>();
  QScreen* screen = QGuiApplication::primaryScreen();
  ASSERT_NE(screen, nullptr);
  const QRect area = screen->availableGeometry();
  // The display the run was given (device-independent pixels), when the run names one.
  const QByteArray expected = qgetenv("OLLARO_EXPECTED_AREA");
  if (!expected.isEmpty()) {
    EXPECT_EQ(QString("%1x%2").arg(area.width()).arg(area.height()), QString::fromLatin1(expected));
  }
  SCOPED_TRACE(QString("area %1x%2 at scale %3")
                   .arg(area.width())
                   .arg(area.height())
                   .arg(qgetenv("QT_SCALE_FACTOR").isEmpty() ? QByteArray("1") : qgetenv("QT_SCALE_FACTOR"))
                   .toStdString());
  MainWindow window;
  window.prepare();
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return window.isVisible(); }, 2000));
  QCoreApplication::processEvents();
  const QRect frame = window.frameGeometry();
  EXPECT_TRUE(area.contains(frame)) << frame.x() << "," << frame.y() << " " << frame.width() << "x"
                                    << frame.height();
  EXPECT_LE(window.width(), 1280);
  EXPECT_LE(window.height(), 800);
  EXPECT_TRUE(window.width() == 1280 || frame.width() >= area.width() - 1);
  EXPECT_TRUE(window.height() == 800 || frame.height() >= area.height() - 1);
  EXPECT_LE(window.minimumWidth(), area.width());
  EXPECT_LE(window.minimumHeight(), area.height());
  EXPECT_LE(std::abs(frame.center().x() - area.center().x()), 1);
  EXPECT_LE(std::abs(frame.center().y() - area.center().y()), 1);
  EXPECT_FALSE(window.windowIcon().isNull());  // the program's icon
}

TEST(WindowPlacement, PlacementKeepsTheFrameInsideTheArea) {
  const struct {
    QSize wanted;
    QRect area;
    QMargins frame;
    QRect contents;
    QSize minimum;
  } cases[] = {
      // Room enough: the wanted size, the frame centred.
      {{1280, 800}, {0, 0, 1920, 1040}, {1, 30, 1, 1}, {320, 134, 1280, 800}, {400, 400}},
      // A 1366 × 768 laptop with a 30-high title bar and a 40-high panel: the height gives way.
      {{1280, 800}, {0, 0, 1366, 728}, {1, 30, 1, 1}, {43, 30, 1280, 697}, {400, 400}},
      // A scaled display smaller than the window: the whole area, less the frame.
      {{1280, 800}, {0, 0, 800, 500}, {0, 0, 0, 0}, {0, 0, 800, 500}, {400, 400}},
      // A second display to the right, its area below a top panel.
      {{1280, 800}, {1920, 28, 1067, 639}, {2, 2, 2, 2}, {1922, 30, 1063, 635}, {400, 400}},
      // Smaller than the minimum: the minimum gives way to the area.
      {{1280, 800}, {0, 0, 360, 300}, {0, 20, 0, 0}, {0, 20, 360, 280}, {360, 280}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.area.width());
    EXPECT_EQ(MainWindow::placement(c.wanted, c.area, c.frame), c.contents);
    EXPECT_EQ(MainWindow::minimumOn(c.area, c.frame), c.minimum);
    EXPECT_TRUE(c.area.contains(c.contents.marginsAdded(c.frame)));
  }
}

TEST(WindowPlacement, BroughtToTheFrontAMinimisedWindowComesBackAsItWasAndHasTheKeyboard) {
  testApp<QApplication>();
  for (const Qt::WindowState before : {Qt::WindowNoState, Qt::WindowMaximized}) {
    SCOPED_TRACE(before == Qt::WindowMaximized ? "maximised" : "normal");
    QWidget window;
    window.resize(400, 300);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    window.setWindowState(before | Qt::WindowMinimized);
    ASSERT_TRUE(QTest::qWaitFor([&] { return window.isMinimized(); }, 5000));
    // Another window has the keyboard meanwhile.
    QWidget other;
    other.show();
    other.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&other));

    bringToFront(&window);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_FALSE(window.isMinimized());
    EXPECT_EQ(window.isMaximized(), before == Qt::WindowMaximized);
    EXPECT_TRUE(window.isVisible());
  }
}

}  // namespace
