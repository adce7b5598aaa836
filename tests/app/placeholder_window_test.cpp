/*
 * Shows the placeholder window offscreen, checks its size and minimum size, saves a grab as a PNG,
 * and reads it back to check the picture.
 */
#include "app/placeholder_window.h"

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QApplication>

#include "support/qt_app.h"

namespace {

TEST(PlaceholderWindow, OffscreenGrabIsSavedAsPng) {
  testApp<QApplication>();
  PlaceholderWindow window;
  window.show();
  processEventsFor(20);
  EXPECT_EQ(window.size(), QSize(1280, 800));
  EXPECT_EQ(window.minimumSize(), QSize(400, 400));

  const QString path = QStringLiteral(OLLARO_TEST_BINARY_DIR "/placeholder_window.png");
  ASSERT_TRUE(window.grab().save(path, "PNG"));
  QImage shot(path);
  ASSERT_FALSE(shot.isNull());
  EXPECT_EQ(shot.size(), QSize(1280, 800));
  // Black background with the light title somewhere in the middle.
  EXPECT_EQ(shot.pixelColor(5, 5), QColor(Qt::black));
  bool lit = false;
  // Scans a 400-pixel stretch centred on the 1280-wide window (640 ± 200), near its vertical
  // middle, and stops at the first pixel lighter than half.
  for (int x = 440; x < 840 && !lit; ++x) lit = shot.pixelColor(x, 380).lightness() > 128;
  EXPECT_TRUE(lit);
}

}  // namespace
