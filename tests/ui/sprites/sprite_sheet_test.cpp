// Loading atlases into sprite sheets, drawing textures outside a batch, disposing.
#include <gtest/gtest.h>

#include <QtGui/QPainter>
#include <QtCore/QThreadPool>
#include <QtTest/QTest>

#include "atlas_fixture.h"
#include "support/scratch_folder.h"
#include "support/settle.h"
#include "ui/sprites/sprite_sheet.h"

namespace {

// The same string serves as a sheet's root and as a QFile path.
QString rootOf(const std::filesystem::path& folder) {
  return QString::fromStdString(folder.string());
}

// Loads `json` below `folder`; true when the load completed.
bool loadSheet(SpriteSheet& sheet, const QString& json) {
  bool done = false;
  sheet.loadFromJson(json, [&done] { done = true; });
  (void)QTest::qWaitFor([&] { return done || SpriteSheet::pendingLoads() == 0; });
  return done;
}

TEST(AtlasParseLoad, LoadsTexturesFromTheImageBesideTheJson) {
  const auto folder = freshTestFolder();
  QImage image(64, 32, QImage::Format_ARGB32);
  image.fill(Qt::blue);
  writeAtlas(folder, "texturesheets/map12.json", "map12.png", image,
             {{"map_012_IAM.png", 2, 4, 30, 20}, {"b.png", 32, 0, 32, 32}});
  SpriteSheet sheet(rootOf(folder));
  ASSERT_TRUE(loadSheet(sheet, "texturesheets/map12.json"));
  EXPECT_TRUE(sheet.loaded());
  EXPECT_EQ(sheet.image().size(), QSize(64, 32));
  const SpriteTexture* t = sheet.texture("map_012_IAM.png");
  ASSERT_NE(t, nullptr);
  // Unlike AtlasRect, frame() is a QRectF of position and size, so x 2, y 4, w 30 and h 20 appear
  // as written. An untrimmed texture's pivot is the origin.
  EXPECT_EQ(t->frame(), QRectF(2, 4, 30, 20));
  EXPECT_EQ(t->pivot(), QPointF(0, 0));
  EXPECT_EQ(sheet.texture("missing.png"), nullptr);
  EXPECT_EQ(SpriteSheet::pendingLoads(), 0);
}

TEST(AtlasParseLoad, BrokenAtlasesNeverComplete) {
  const auto folder = freshTestFolder();
  QImage image(8, 8, QImage::Format_ARGB32);
  image.fill(Qt::red);
  writeAtlas(folder, "ok/a.json", "a.png", image, {{"a.png", 0, 0, 8, 8}});
  writeAtlas(folder, "noimage/a.json", "missing.png", QImage(), {{"a.png", 0, 0, 8, 8}});
  writeAtlas(folder, "escape/a.json", "../../outside.png", QImage(), {{"a.png", 0, 0, 8, 8}});
  std::filesystem::create_directories(folder / "bad");
  QFile notJson(rootOf(folder / "bad" / "a.json"));
  notJson.open(QIODevice::WriteOnly);
  notJson.write("{\"frames\": ");
  notJson.close();
  QFile notImage(rootOf(folder / "bad" / "b.png"));
  notImage.open(QIODevice::WriteOnly);
  notImage.write("this is no picture");
  notImage.close();
  writeAtlas(folder, "bad/b.json", "b.png", QImage(), {{"b.png", 0, 0, 8, 8}});

  // The cases are: no JSON at all, an image never written, an image path climbing out of the root
  // with ../.., a truncated JSON, and an image file that holds no picture. Each must leave no
  // callback, no textures and no pending load.
  for (const char* json : {"nowhere/a.json", "noimage/a.json", "escape/a.json", "bad/a.json", "bad/b.json"}) {
    SpriteSheet sheet(rootOf(folder));
    EXPECT_FALSE(loadSheet(sheet, json)) << json;
    EXPECT_FALSE(sheet.loaded()) << json;
    EXPECT_EQ(sheet.textureCount(), 0u) << json;
    EXPECT_EQ(SpriteSheet::pendingLoads(), 0) << json;
  }
  // The good atlas in the same folder still loads, so each failure above comes from its broken
  // case alone.
  SpriteSheet good(rootOf(folder));
  EXPECT_TRUE(loadSheet(good, "ok/a.json"));
}

TEST(AtlasParseLoad, DisposeBeforeTheLoadEnds) {
  const auto folder = freshTestFolder();
  QImage image(16, 16, QImage::Format_ARGB32);
  image.fill(Qt::green);
  writeAtlas(folder, "t/a.json", "a.png", image, {{"a.png", 0, 0, 16, 16}});
  bool done = false;
  {
    SpriteSheet sheet(rootOf(folder));
    sheet.loadFromJson("t/a.json", [&done] { done = true; });
    // pendingLoads is static and counts loads over all sheets. dispose drops this sheet's load at
    // once, and a second call finds nothing to drop.
    EXPECT_EQ(SpriteSheet::pendingLoads(), 1);
    sheet.dispose();
    EXPECT_EQ(SpriteSheet::pendingLoads(), 0);
    sheet.dispose();  // twice is harmless
  }
  // A sheet destroyed mid-load never calls back either.
  {
    SpriteSheet sheet(rootOf(folder));
    sheet.loadFromJson("t/a.json", [&done] { done = true; });
  }
  // The reads run on the global pool: once it is idle, whatever they would have answered has
  // been posted, and has run after a settle.
  QThreadPool::globalInstance()->waitForDone();
  settle();
  EXPECT_FALSE(done);
  EXPECT_EQ(SpriteSheet::pendingLoads(), 0);
}

// A full picture 40 × 40 whose content is a 30 × 20 block at (3, 5) of distinct colours.
QImage fullPicture() {
  // Each pixel of the block has its own colour, x × 8 up to 232 and y × 12 up to 228, so a
  // misplaced or turned pixel shows as a mismatch.
  QImage full(40, 40, QImage::Format_ARGB32);
  full.fill(Qt::transparent);
  for (int y = 0; y < 20; ++y)
    for (int x = 0; x < 30; ++x) full.setPixel(3 + x, 5 + y, qRgb(x * 8, y * 12, 200));
  return full;
}

QImage drawAlone(const SpriteTexture& texture) {
  // The canvas has the full picture's 40 × 40 size, so drawn pixels compare with fullPicture at
  // the same coordinates, and drawTexture alone must place the trimmed part.
  QImage canvas(40, 40, QImage::Format_ARGB32);
  canvas.fill(Qt::transparent);
  QPainter painter(&canvas);
  texture.drawTexture(painter);
  painter.end();
  return canvas;
}

TEST(AtlasParseLoad, TrimmedAndRotatedFramesLandWhereTheyLayInTheFullPicture) {
  const auto folder = freshTestFolder();
  const QImage full = fullPicture();
  const QImage block = full.copy(3, 5, 30, 20);
  // The atlas: the block stored plainly at (10, 2), and turned a quarter turn clockwise at (50, 0).
  QImage atlas(80, 40, QImage::Format_ARGB32);
  atlas.fill(Qt::transparent);
  QPainter p(&atlas);
  p.drawImage(10, 2, block);
  // Turned, the block is 20 × 30 at (50, 0), yet the fixture still records w 30 and h 20, the
  // upright size.
  p.drawImage(50, 0, block.transformed(QTransform().rotate(90)));
  p.end();
  writeAtlas(
      folder, "t/a.json", "a.png", atlas,
      {{"plain.png", 10, 2, 30, 20, false, 3, 5, 40, 40}, {"turned.png", 50, 0, 30, 20, true, 3, 5, 40, 40}});
  SpriteSheet sheet(rootOf(folder));
  ASSERT_TRUE(loadSheet(sheet, "t/a.json"));
  for (const char* name : {"plain.png", "turned.png"}) {
    const SpriteTexture* t = sheet.texture(name);
    ASSERT_NE(t, nullptr);
    // The texture's size is the full picture's sourceSize of 40 × 40, not the 30 × 20 stored part.
    EXPECT_EQ(t->size(), QSizeF(40, 40));
    const QImage drawn = drawAlone(*t);
    // These are the block's four corners and a middle pixel.
    for (const QPoint at : {QPoint(3, 5), QPoint(32, 5), QPoint(3, 24), QPoint(32, 24), QPoint(17, 14)}) {
      EXPECT_EQ(drawn.pixel(at), full.pixel(at)) << name << " at " << at.x() << "," << at.y();
    }
    // The trimmed margin stays empty.
    EXPECT_EQ(qAlpha(drawn.pixel(1, 1)), 0) << name;
    EXPECT_EQ(qAlpha(drawn.pixel(35, 30)), 0) << name;
  }
}

}  // namespace
