/*
 * Cross-checks three things that must agree: the asset manifest, the list of names the kit's
 * generator drew, and the picture files in the build tree. SetUp reads the manifest, stopping on
 * any parse error, and loads the drawn list into a set. The tests then check each side against the
 * others: kit rows are drawn once at their manifest size, data rows are never drawn, and the kit
 * folders hold only drawn files. They also check that nine-slice centres match the manifest, and
 * that two generator runs give the same bytes.
 */
#include <gtest/gtest.h>

#include <QtCore/QDir>
#include <QtCore/QDirIterator>
#include <QtCore/QFile>
#include <QtCore/QProcess>
#include <QtGui/QImageReader>

#include <set>

#include "app/kit/shared_image.h"
#include "asset_manifest.h"
#include "kit_test_support.h"
#include "support/read_file.h"
#include "support/scratch_folder.h"

namespace {

class PlaceholderAssets : public KitTest {
 protected:
  void SetUp() override {
    KitTest::SetUp();
    manifest = readAssetManifest(OLLARO_ASSET_MANIFEST);
    // front() is only reached when errors is non-empty, because the streamed message is built only
    // on failure.
    ASSERT_TRUE(manifest.errors.empty()) << manifest.errors.front();
    std::istringstream list(readWholeFile(OLLARO_KIT_ASSET_LIST));
    // Each line of the list is one drawn name, the path without the .png extension.
    for (std::string line; std::getline(list, line);) drawn.insert(line);
  }
  // Linear scan that returns the first row with that name, or nullptr when there is none.
  const AssetRow* row(const std::string& name) const {
    for (const AssetRow& r : manifest.rows) {
      if (r.name == name) return &r;
    }
    return nullptr;
  }
  AssetManifest manifest;
  std::set<std::string> drawn;
};

TEST_F(PlaceholderAssets, EveryKitNameIsDrawnAtItsSizeByAssetgenOnly) {
  int kit = 0;
  for (const AssetRow& r : manifest.rows) {
    SCOPED_TRACE(r.name);
    // Data rows have the data set as their writer, so they are left out of the kit count.
    if (r.writer == AssetRow::Writer::data) {
      EXPECT_EQ(drawn.count(r.name), 0u) << "a data picture has one writer: the data set";
      continue;
    }
    ++kit;
    EXPECT_EQ(drawn.count(r.name), 1u);
    QImageReader reader(buildAssets() + "/" + QString::fromStdString(r.fileName()));
    EXPECT_EQ(reader.size(), QSize(r.width, r.height));
  }
  // Every kit row is found once in the list, so equal counts mean the list holds no name beyond
  // the kit rows.
  EXPECT_EQ(static_cast<size_t>(kit), drawn.size());
  // The names the kit's own code loads are all there.
  for (const char* name : {"base/item_questionmark", "ui/bg.jpg", "ui/stroke_icon_bg_10", "ui/ui_button_back",
                           "common/ui_checkbox_on", "gameui/icon_slot4_filled4", "game/afflicted_big",
                           "img_icon_weapon_rel/img_icon_rapid_mark", "items/item_eff", "ui/tab_item_me"}) {
    EXPECT_TRUE(row(name)) << name;
  }
}

TEST_F(PlaceholderAssets, KitFoldersHoldOnlyWhatAssetgenDrew) {
  // A file there that assetgen did not draw would have a second writer.
  int files = 0;
  for (const char* folder :
       {"ui", "common", "base", "gameui", "game", "status", "img_icon_weapon_rel", "game_logo"}) {
    QDirIterator it(buildAssets() + "/" + folder, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
      // The build-assets root and its slash are cut off, and then .png is dropped:
      // "<assets>/ui/a.png" becomes "ui/a". A "ui/bg.jpg" keeps its extension, matching its
      // manifest name.
      std::string name = it.next().mid(buildAssets().size() + 1).toStdString();
      if (name.size() > 4 && name.compare(name.size() - 4, 4, ".png") == 0) name.resize(name.size() - 4);
      EXPECT_EQ(drawn.count(name), 1u) << name;
      ++files;
    }
  }
  // Without this floor, a missing or empty folder would pass unnoticed.
  EXPECT_GT(files, 100);
}

TEST_F(PlaceholderAssets, NineSlicePicturesContainTheirCentre) {
  for (const SharedImage::NineSliceAsset& a : SharedImage::nineSliceAssets()) {
    SCOPED_TRACE(a.name);
    const AssetRow* r = row(a.name);
    ASSERT_TRUE(r);
    const auto slice = r->slice();
    ASSERT_TRUE(slice);
    // The manifest's slice is in left, top, right, bottom order.
    EXPECT_EQ(*slice, (std::vector<int>{a.centre.left, a.centre.top, a.centre.right, a.centre.bottom}));
    const QSize size = QImageReader(buildAssets() + "/" + QString::fromStdString(r->fileName())).size();
    EXPECT_LT(a.centre.left, a.centre.right);
    EXPECT_LT(a.centre.top, a.centre.bottom);
    // A border on every side the centre names: right of "right" and below "bottom" too.
    EXPECT_GT(size.width(), a.centre.right);
    EXPECT_GT(size.height(), a.centre.bottom);
  }
  EXPECT_GE(QImageReader(buildAssets() + "/common/table_bg.png").size().width(), 296);
  EXPECT_GE(QImageReader(buildAssets() + "/common/table_bg.png").size().height(), 153);
}

TEST_F(PlaceholderAssets, DataPicturesExistOnceTheDataSetIsBuilt) {
  if (!QFile::exists(buildAssets() + "/data/bundle.bd")) {
    GTEST_SKIP() << "no data set in this build tree";
  }
  for (const AssetRow& r : manifest.rows) {
    if (r.writer != AssetRow::Writer::data) continue;
    EXPECT_TRUE(QFile::exists(buildAssets() + "/" + QString::fromStdString(r.fileName()))) << r.name;
  }
}

TEST_F(PlaceholderAssets, TwoRunsGiveIdenticalBytes) {
  const auto root = freshTestFolder();
  QStringList outs;
  for (const char* run : {"a", "b"}) {
    const QString out = QString::fromStdString((root / run).string());
    QProcess gen;
    gen.start(OLLARO_ASSETGEN, {"--manifest", OLLARO_ASSET_MANIFEST, "--out", out});
    ASSERT_TRUE(gen.waitForFinished(60000));
    ASSERT_EQ(gen.exitCode(), 0) << gen.readAllStandardError().toStdString();
    outs << out;
  }
  int files = 0;
  QDirIterator it(outs[0], QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) {
    const QString a = it.next();
    // The same relative path under the second run's root.
    const QString b = outs[1] + a.mid(outs[0].size());
    EXPECT_EQ(readWholeFile(a.toStdString()), readWholeFile(b.toStdString())) << a.toStdString();
    ++files;
  }
  // Each drawn name gives exactly one output file.
  EXPECT_EQ(static_cast<size_t>(files), drawn.size());
}

TEST(AssetManifestText, RowsAreCheckedWhenRead) {
  const AssetManifest m = parseAssetManifest(
      "# comment\n"
      "kit  ui/a   glyph 10x10 shape=question color=#ff0000\n"
      "data img_icon_item/img_icon_item_1\n"
      "kit  ui/a   glyph 10x10\n"
      "kit  ../b   glyph 10x10\n"
      "kit  ui/c   glyph tenbyten\n"
      "both ui/d\n");
  // The comment line gives no row. Bad lines are counted in errors while reading goes on past
  // them, so three rows and four errors come from one text.
  ASSERT_EQ(m.rows.size(), 3u);
  EXPECT_EQ(m.rows[0].param("color"), "#ff0000");
  EXPECT_EQ(m.rows[1].writer, AssetRow::Writer::data);
  EXPECT_EQ(m.errors.size(), 4u);
}

}  // namespace
