// On an X11 display the window is never black before its first frame: from the moment the display
// shows it, the display server fills it with the theme background's mean colour. Run on a virtual
// X display (see CMakeLists.txt); skipped on other platforms.
#include <gtest/gtest.h>

#include <QtGui/QGuiApplication>
#include <QtGui/QImage>
#include <QtGui/QPixmap>
#include <QtGui/QScreen>
#include <QtGui/QWindow>
#include <QtWidgets/QApplication>

#include <cstdlib>

#include "support/qt_app.h"
#include "ui/shell/cover_picture.h"
#include "ui/shell/main_window.h"

namespace {

// What the display shows where the window is, grabbed when the window is first exposed: before the
// program has painted anything into it.
class UnpaintedWindowGrab : public QObject {
 public:
  explicit UnpaintedWindowGrab(QWindow* window) : window_(window) { window->installEventFilter(this); }
  QImage image;

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Expose && image.isNull() && window_->isExposed()) {
      const QRect area = window_->geometry();
      image = window_->screen()->grabWindow(0, area.x(), area.y(), area.width(), area.height()).toImage();
    }
    return false;
  }

 private:
  QWindow* window_;
};

bool closeColour(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
         std::abs(a.blue() - b.blue()) <= 2;
}

TEST(NativeBackground, AnX11WindowShowsTheThemesColourBeforeItsFirstFrame) {
  testApp<QApplication>();
  if (QGuiApplication::platformName() != "xcb") GTEST_SKIP() << "needs an X11 display";
  const QString picture = themeBackgroundFile();
  ASSERT_FALSE(picture.isEmpty());
  const QColor mean = CoverPainter(picture).meanColour();
  ASSERT_TRUE(mean.isValid());
  ASSERT_FALSE(closeColour(mean, Qt::black));

  MainWindow window;
  window.prepare();
  window.winId();
  UnpaintedWindowGrab grab(window.windowHandle());
  window.show();
  ASSERT_TRUE(QTest::qWaitFor([&] { return !grab.image.isNull(); }, 5000));
  for (const QPoint p : {QPoint(10, 10), QPoint(640, 400), QPoint(1270, 790)}) {
    const QColor shown = grab.image.pixelColor(p);
    EXPECT_TRUE(closeColour(shown, mean)) << p.x() << "," << p.y() << ": " << shown.name().toStdString()
                                          << " instead of " << mean.name().toStdString();
  }
}

}  // namespace
