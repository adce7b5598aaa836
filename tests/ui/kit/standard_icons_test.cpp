// The icon table: every picture loads, paints something, in exactly the colour asked for, and
// differs from every other icon's; pictures are made in device pixels.
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtSvg/QSvgRenderer>

#include <map>
#include <set>

#include "kit_test_support.h"
#include "ui/kit/standard_icons.h"

namespace {

using StandardIcons = KitTest;

QImage paintedIcon(StandardIcon icon, int side, const QColor& color, qreal ratio = 1) {
  QImage image(QSize(side, side) * ratio, QImage::Format_ARGB32_Premultiplied);
  image.setDevicePixelRatio(ratio);
  image.fill(Qt::transparent);
  QPainter p(&image);
  paintStandardIcon(p, QRectF(0, 0, side, side), icon, color);
  return image;
}

QImage iconAlpha(const QImage& image) {
  return image.convertToFormat(QImage::Format_Alpha8);
}

TEST_F(StandardIcons, EveryIconLoadsPaintsAndTakesTheTint) {
  const QColor crimson = QColor::fromRgba(0xFF992046);
  const QColor half = QColor::fromRgba(0x8000BFFF);
  for (const StandardIconEntry& entry : standardIconTable()) {
    SCOPED_TRACE(entry.file);
    EXPECT_TRUE(QSvgRenderer(QString::fromLatin1(entry.file)).isValid());
    const QImage image = paintedIcon(entry.icon, 24, crimson).convertToFormat(QImage::Format_ARGB32);
    int covered = 0;
    for (int y = 0; y < image.height(); ++y) {
      for (int x = 0; x < image.width(); ++x) {
        const QRgb px = image.pixel(x, y);
        if (qAlpha(px) == 0) continue;
        ++covered;
        // Soft edges are the tint at less alpha; below 64 the premultiplied channels round too much.
        if (qAlpha(px) < 64) continue;
        EXPECT_NEAR(qRed(px), crimson.red(), 3);
        EXPECT_NEAR(qGreen(px), crimson.green(), 3);
        EXPECT_NEAR(qBlue(px), crimson.blue(), 3);
      }
    }
    EXPECT_GT(covered, 20) << "paints next to nothing";
    EXPECT_LT(covered, 24 * 24) << "paints the whole box";
    // Another colour changes the colour only; a translucent one covers evenly, where strokes
    // cross too.
    const QImage translucent = paintedIcon(entry.icon, 24, half);
    EXPECT_EQ(iconAlpha(paintedIcon(entry.icon, 24, Qt::white)), iconAlpha(image));
    int most = 0;
    for (int y = 0; y < 24; ++y)
      for (int x = 0; x < 24; ++x) most = std::max(most, qAlpha(translucent.pixel(x, y)));
    EXPECT_NEAR(most, half.alpha(), 1);
  }
}

TEST_F(StandardIcons, TheTableNamesEveryPictureOnce) {
  std::set<QString> named;
  for (const StandardIconEntry& entry : standardIconTable()) {
    EXPECT_TRUE(named.insert(QString::fromLatin1(entry.file)).second) << entry.file << " twice";
  }
  std::set<QString> shipped;
  for (const QString& file : QDir(QStringLiteral(":/icons")).entryList(QDir::Files))
    shipped.insert(QStringLiteral(":/icons/") + file);
  EXPECT_EQ(named, shipped);
}

TEST_F(StandardIcons, EveryIconHasAPictureOfItsOwn) {
  std::map<QByteArray, const char*> seen;
  for (const StandardIconEntry& entry : standardIconTable()) {
    const QImage mask = iconAlpha(paintedIcon(entry.icon, 24, Qt::black));
    const QByteArray bytes(reinterpret_cast<const char*>(mask.constBits()), mask.sizeInBytes());
    const auto [at, added] = seen.emplace(bytes, entry.file);
    EXPECT_TRUE(added) << entry.file << " looks like " << at->second;
  }
  EXPECT_EQ(seen.size(), static_cast<std::size_t>(kStandardIconCount));
}

TEST_F(StandardIcons, NoColourMeansTheIconsPaletteRole) {
  for (const StandardIcon icon : {StandardIcon::menu, StandardIcon::settings, StandardIcon::warning}) {
    const QColor role = SharedColor::of(standardIconTable()[static_cast<std::size_t>(icon)].tint);
    EXPECT_EQ(StandardIconView(icon, 24).color(), role);
    QImage image(24, 24, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    paintStandardIcon(p, QRectF(0, 0, 24, 24), icon);
    p.end();
    EXPECT_EQ(image, paintedIcon(icon, 24, role));
  }
  EXPECT_EQ(standardIconTint(StandardIcon::menu), SharedColor::contrastColor);
  EXPECT_EQ(standardIconTint(StandardIcon::settings), SharedColor::primaryColor);
  // An invalid colour paints black, as the pen of one did.
  EXPECT_EQ(paintedIcon(StandardIcon::close, 24, QColor()), paintedIcon(StandardIcon::close, 24, Qt::black));
}

// A 16-pixel icon on a screen of ratio 2, or under a painter scaled twice, is the 32-pixel picture,
// not the 16-pixel one enlarged.
TEST_F(StandardIcons, PicturesAreMadeInDevicePixels) {
  const QColor ink = SharedColor::primaryColor;
  for (const StandardIcon icon : {StandardIcon::settings, StandardIcon::starRounded}) {
    const QImage small = paintedIcon(icon, 16, ink);
    const QImage sharp = paintedIcon(icon, 32, ink);
    QImage doubled = paintedIcon(icon, 16, ink, 2);
    doubled.setDevicePixelRatio(1);
    EXPECT_EQ(doubled, sharp);
    QImage scaled(32, 32, QImage::Format_ARGB32_Premultiplied);
    scaled.fill(Qt::transparent);
    QPainter p(&scaled);
    p.scale(2, 2);
    paintStandardIcon(p, QRectF(0, 0, 16, 16), icon, ink);
    p.end();
    EXPECT_EQ(scaled, sharp);
    EXPECT_NE(small.scaled(32, 32), sharp);
  }
}

// Boxes often start part of the way into a pixel (an icon centred in a box of odd size, a painter
// moved by half a pixel): the icon lands there as its picture drawn there would, not rounded to the
// pixel grid.
TEST_F(StandardIcons, PicturesLandBetweenPixelsAsTheirShapesWould) {
  const QColor ink = SharedColor::primaryColor;
  struct Case {
    QPointF at;
    qreal ratio;
  };
  for (const Case& c : {Case{{0.5, 0}, 1}, Case{{3.25, 1.75}, 1}, Case{{0.25, 0.5}, 2}, Case{{2, 3}, 1}}) {
    SCOPED_TRACE(QString("%1,%2 at %3").arg(c.at.x()).arg(c.at.y()).arg(c.ratio).toStdString());
    for (const StandardIconEntry& entry : standardIconTable()) {
      QImage image(QSize(32, 32) * c.ratio, QImage::Format_ARGB32_Premultiplied);
      image.setDevicePixelRatio(c.ratio);
      image.fill(Qt::transparent);
      QImage expected = image;
      QPainter p(&image);
      paintStandardIcon(p, QRectF(c.at, QSizeF(20, 20)), entry.icon, ink);
      p.end();
      QPainter e(&expected);
      e.setRenderHint(QPainter::Antialiasing);
      QSvgRenderer(QString::fromLatin1(entry.file)).render(&e, QRectF(c.at, QSizeF(20, 20)));
      e.setCompositionMode(QPainter::CompositionMode_SourceIn);
      e.fillRect(QRectF(0, 0, 32, 32), ink);
      e.end();
      ASSERT_EQ(image, expected) << entry.file;
    }
  }
}

}  // namespace
