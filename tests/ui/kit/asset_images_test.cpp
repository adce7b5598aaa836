/*
 * Tests the kit's picture naming and loading: rarity colours, icon name tables, the question-mark
 * fallback for refused names, tint modes, and remote copies of pictures missing from the asset
 * folder. The remote tests run against IconServer, a loopback httplib server on its own thread
 * that counts requests. The asset root is moved to a scratch folder holding only the question
 * mark. RemoteImageCache is shared by the whole process, so each remote test clears it and sets
 * its folder before building views.
 */
#include <gtest/gtest.h>
#include <httplib.h>

#include <QtCore/QBuffer>
#include <QtCore/QDir>
#include <QtCore/QFile>

#include <atomic>
#include <thread>

#include "kit_test_support.h"
#include "support/scratch_folder.h"
#include "ui/kit/image_tint.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/wiki_assets.h"

namespace {

namespace wiki = shared_wiki_widgets;
using AssetImages = KitTest;

// Rarities past the table (15, 40) give no colour; -1 and 0 share the lowest colour.
TEST_F(AssetImages, RarityColours) {
  const std::pair<int, std::optional<QRgb>> cases[] = {
      {-1, 0xFF969696}, {0, 0xFF969696},  {1, 0xFFDEDEDE},  {9, 0xFF2EC9E6},    {10, 0xFFC76D46},
      {12, 0xFF2EC9E6}, {13, 0xFFF2C21D}, {14, 0xFFB4F5FF}, {15, std::nullopt}, {40, std::nullopt}};
  for (const auto& [rarity, argb] : cases) {
    SCOPED_TRACE(rarity);
    const auto colour = wiki::getRarityColor(rarity);
    // ASSERT stops the case before a missing colour is dereferenced.
    ASSERT_EQ(colour.has_value(), argb.has_value());
    if (colour) {
      EXPECT_EQ(colour->rgba(), *argb);
    }
  }
}

TEST_F(AssetImages, NameTables) {
  // Weapon type t maps to wp_<weaponIcons[t]>, which is not the identity order.
  const int weaponIcons[14] = {1, 2, 0, 3, 6, 7, 4, 5, 8, 9, 10, 11, 12, 13};
  for (int t = 0; t < 14; ++t)
    EXPECT_EQ(wiki::weaponIconName(t), "gameui/wp_" + QString::number(weaponIcons[t]));
  EXPECT_EQ(wiki::getEmptyWeaponImageName(5), "gameui/icon_empty_hunting_horn");
  EXPECT_EQ(wiki::getEmptyWeaponImageName(13), "gameui/icon_empty_bow");
  EXPECT_EQ(wiki::decorIconName(1), "items/item_icon_64");
  EXPECT_EQ(wiki::decorIconName(3), "items/item_icon_66");
  EXPECT_EQ(wiki::decorIconName(4), "items/item_icon_200");
  EXPECT_EQ(wiki::questIconName(0), "img_icon_item/img_icon_item_195");
  EXPECT_EQ(wiki::questIconName(2), "img_icon_item/img_icon_item_197");
  EXPECT_EQ(wiki::questIconName(5), "img_icon_item/img_icon_item_200");
  EXPECT_EQ(wiki::getEmptyGearImageName(0), "gameui/icon_empty_head");
  // Gear types 5 and 6 share one picture.
  EXPECT_EQ(wiki::getEmptyGearImageName(5), "gameui/icon_empty_great_sword");
  EXPECT_EQ(wiki::getEmptyGearImageName(6), "gameui/icon_empty_great_sword");
  EXPECT_EQ(wiki::getEmptyGearImageName(7), "gameui/icon_empty_charms");
  EXPECT_EQ(wiki::armorIconName(4), "img_icon_item/img_icon_item_125");
  EXPECT_EQ(wiki::getOtomoWeaponImageName(-624664832), "img_icon_item/img_icon_item_146");
  EXPECT_EQ(wiki::getOtomoArmorImageName(1), "img_icon_item/img_icon_item_143");

  // The weapon icon is the ImageView itself, which is why it is cast directly.
  std::unique_ptr<QWidget> weapon(wiki::buildWeaponIcon(0, 3));
  auto* image = static_cast<ImageView*>(weapon.get());
  EXPECT_EQ(image->sourceName(), "gameui/wp_1");
  EXPECT_EQ(image->tint()->rgba(), 0xFF47A33F);
  EXPECT_TRUE(image->hasImage());

  // The slot cells draw their pictures over the stroke background.
  std::unique_ptr<QWidget> row(wiki::buildSlots({3, 7, 0}));
  std::vector<QString> shown;
  for (const QString& name : pictureNames(row.get())) {
    if (name.startsWith("gameui/")) shown.push_back(name);
  }
  EXPECT_EQ(shown, (std::vector<QString>{"gameui/icon_slot3", "gameui/icon_slot3", "gameui/icon_slot0"}));
}

// Eight names are tried; all but the empty one are refused, which makes seven. Both loaders still
// show the question mark, and each refused name logs one line.
TEST_F(AssetImages, RefusedAndEmptyNamesShowTheQuestionMarkAndLogOnce) {
  LogCapture log;
  for (const char* name : {"", "../x", "/abs", "a\\b", "C:x", "ok/../x", "a b", "ü"}) {
    SCOPED_TRACE(name);
    std::unique_ptr<ImageView> plain(SharedImage::getAssetImage(QString::fromUtf8(name)));
    std::unique_ptr<WikiAssetImage> wiki(wiki::getAssetImage(QString::fromUtf8(name)));
    EXPECT_EQ(plain->sourceName(), "base/item_questionmark");
    EXPECT_EQ(wiki->sourceName(), "base/item_questionmark");
    EXPECT_TRUE(plain->hasImage());
    EXPECT_TRUE(wiki->hasImage());
  }
  // Refusing "../x" again adds no log line, so the count stays at seven.
  std::unique_ptr<ImageView> again(SharedImage::getAssetImage("../x"));
  EXPECT_EQ(log.messages.size(), 7u) << "one line per refused name, none for the empty name";
}

TEST_F(AssetImages, TintsMultiplyOrPaintTheShape) {
  QImage picture(2, 1, QImage::Format_ARGB32_Premultiplied);
  picture.setPixelColor(0, 0, QColor(200, 100, 50));
  picture.setPixelColor(1, 0, Qt::transparent);
  // Multiply scales each channel by tint/255: red 200 * 128/255 ≈ 100, green 100 * 255/255 = 100,
  // and blue 50 * 0 = 0.
  const QImage multiplied = tintImage(picture, QColor(128, 255, 0), TintMode::multiply);
  const QColor m = multiplied.pixelColor(0, 0);
  EXPECT_NEAR(m.red(), 100, 1);
  EXPECT_NEAR(m.green(), 100, 1);
  EXPECT_EQ(m.blue(), 0);
  EXPECT_EQ(multiplied.pixelColor(1, 0).alpha(), 0) << "the transparent part stays transparent";
  // A soft edge (half transparent) is multiplied like the rest: white leaves it as it was, and no
  // tint colour leaks into it.
  QImage edge(1, 1, QImage::Format_ARGB32_Premultiplied);
  edge.setPixel(0, 0, qRgba(60, 40, 20, 128));
  EXPECT_EQ(tintImage(edge, Qt::white, TintMode::multiply).pixel(0, 0), edge.pixel(0, 0));
  // In the premultiplied pixel, a pure blue tint zeroes red and green and keeps blue 20 and alpha
  // 128.
  EXPECT_EQ(tintImage(edge, QColor(0, 0, 255), TintMode::multiply).pixel(0, 0), qRgba(0, 0, 20, 128));
  // sourceIn paints the tint colour wherever the picture is opaque and keeps the transparent pixel
  // transparent.
  const QImage shape = tintImage(picture, QColor(1, 2, 3), TintMode::sourceIn);
  EXPECT_EQ(shape.pixelColor(0, 0), QColor(1, 2, 3));
  EXPECT_EQ(shape.pixelColor(1, 0).alpha(), 0);
}

// A loopback web folder that counts its requests.
class IconServer {
 public:
  // Encodes an 8x8 white PNG in memory for the one served name. That route is registered before
  // the wider patterns, which count the request and answer 404.
  IconServer() {
    QImage white(8, 8, QImage::Format_ARGB32);
    white.fill(Qt::white);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    white.save(&buffer, "PNG");
    png_ = buffer.data().toStdString();
    server_.Get("/icons/img_icon_item_300.png", [this](const httplib::Request&, httplib::Response& res) {
      ++requests;
      res.set_content(png_, "image/png");
    });
    server_.Get("/icons/.*", [this](const httplib::Request&, httplib::Response& res) {
      ++requests;
      res.status = 404;
    });
    server_.Get("/.*", [this](const httplib::Request&, httplib::Response& res) {
      ++requests;
      res.status = 404;
    });
    server_.set_keep_alive_max_count(1);  // no idle connection to wait for when stopping
    // Binds any free loopback port, and the loop below waits until it is listening, so tests can
    // request at once.
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  // stop ends listen_after_bind, and the join must follow before the server object is destroyed.
  ~IconServer() {
    server_.stop();
    thread_.join();
  }
  QString folder() const { return QString("http://127.0.0.1:%1/icons").arg(port_); }
  QString base() const { return QString("http://127.0.0.1:%1").arg(port_); }
  // Atomic because the handlers run on the server thread while the test reads the count.
  std::atomic<int> requests{0};

 private:
  httplib::Server server_;
  std::thread thread_;
  std::string png_;
  int port_ = 0;
};

// The remote copy of a missing picture, against a loopback folder. The asset folder is a scratch
// folder holding only the question mark, so the missing picture is certainly missing.
class RemoteCopies : public AssetImages {
 protected:
  // A fresh scratch root holding only the question mark, so any other picture is missing and goes
  // remote.
  void SetUp() override {
    AssetImages::SetUp();
    const auto root = freshTestFolder();
    QDir().mkpath(QString::fromStdString((root / "base").string()));
    QFile::copy(buildAssets() + "/base/item_questionmark.png",
                QString::fromStdString((root / "base/item_questionmark.png").string()));
    AssetPaths::setRoot(QString::fromStdString(root.string()));
    // Cleared so copies from earlier tests cannot answer this test's views.
    RemoteImageCache::instance().clear();
  }
  IconServer server;
};

TEST_F(RemoteCopies, MissingPictureIsFetchedOnceForTwoViewsWithTheSameTint) {
  // Set with a trailing slash; the URL below still has a single slash before the file name.
  RemoteImageCache::setFolder(server.folder() + "/");
  const QColor tint = QColor::fromRgba(0xFF5CAEBB);
  std::unique_ptr<WikiAssetImage> first(wiki::getAssetImage("img_icon_item/img_icon_item_300", tint));
  std::unique_ptr<WikiAssetImage> second(wiki::getAssetImage("img_icon_item/img_icon_item_300", tint));
  ASSERT_TRUE(first->remoteUrl());
  EXPECT_EQ(first->remoteUrl()->toString(), server.folder() + "/img_icon_item_300.png");
  ASSERT_TRUE(QTest::qWaitFor([&] { return first->hasImage() && second->hasImage(); }));
  // Two views with the same name and tint share one request.
  EXPECT_EQ(server.requests, 1);
  EXPECT_TRUE(first->loadedFromRemote());
  // White multiplied by the tint is the tint.
  EXPECT_EQ(first->image().pixelColor(4, 4).rgba(), tint.rgba());
  EXPECT_EQ(second->image().pixelColor(4, 4).rgba(), tint.rgba());

  // Every new view of a missing picture evicts the kept copy and fetches again.
  std::unique_ptr<WikiAssetImage> third(wiki::getAssetImage("img_icon_item/img_icon_item_300"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return third->hasImage(); }));
  // The third view, with no tint, causes a second request and shows plain white.
  EXPECT_EQ(server.requests, 2);
  EXPECT_EQ(third->image().pixelColor(4, 4).rgba(), 0xFFFFFFFFu);
}

TEST_F(RemoteCopies, FailedCopyStaysEmptyAndIsAskedForAgain) {
  RemoteImageCache::setFolder(server.folder());
  std::unique_ptr<WikiAssetImage> first(wiki::getAssetImage("img_icon_item/img_icon_item_301"));
  ASSERT_TRUE(first->remoteUrl());
  // A fetch of the same address ends with the view's (or, once that has ended, with one of its
  // own): then the view has had its answer.
  bool failed = false;
  QObject waiter;
  // A fetch with its own receiver waits for the answer; a null image marks the failure.
  RemoteImageCache::instance().fetch(*first->remoteUrl(), &waiter,
                                     [&](const QImage& image) { failed = image.isNull(); });
  ASSERT_TRUE(QTest::qWaitFor([&] { return failed; }, 10000));
  EXPECT_FALSE(first->hasImage());
  const int asked = server.requests;
  EXPECT_GE(asked, 1);
  // The failure is not kept, so a new view asks the server again.
  std::unique_ptr<WikiAssetImage> second(wiki::getAssetImage("img_icon_item/img_icon_item_301"));
  EXPECT_TRUE(QTest::qWaitFor([&] { return server.requests == asked + 1; }));
}

TEST_F(RemoteCopies, NoFetchWithoutAUsableFolder) {
  // An empty folder, a non-loopback http folder, an ftp folder and a file folder each give no URL
  // and no request.
  for (const QString& folder : {QString(), QString("http://example.com/icons"), QString("ftp://127.0.0.1/x"),
                                QString("file:///tmp")}) {
    SCOPED_TRACE(folder.toStdString());
    RemoteImageCache::setFolder(folder);
    std::unique_ptr<WikiAssetImage> view(wiki::getAssetImage("img_icon_item/img_icon_item_300"));
    EXPECT_FALSE(view->remoteUrl());
    settle();
    EXPECT_FALSE(view->hasImage());
  }
  EXPECT_EQ(server.requests, 0);
  // Loopback by name and https are usable.
  RemoteImageCache::setFolder(QString("http://localhost:1/x"));
  EXPECT_TRUE(RemoteImageCache::urlFor("a/b"));
  RemoteImageCache::setFolder(QString("https://images.example.org/icons"));
  // urlFor keeps only the last path part of the name, so the directory is dropped.
  EXPECT_EQ(RemoteImageCache::urlFor("img_icon_item/img_icon_item_121")->toString(),
            "https://images.example.org/icons/img_icon_item_121.png");
}

// Pictures loaded directly by name have no WikiAssetImage child, so they have no remote fallback
// even with a folder set.
TEST_F(AssetImages, DirectlyLoadedPicturesHaveNoFallback) {
  RemoteImageCache::setFolder("https://images.example.org/icons");
  std::unique_ptr<QWidget> item(wiki::buildItemIcon());
  EXPECT_EQ(item->size(), QSize(20, 20));
  auto* itemView = static_cast<ImageView*>(item.get());
  EXPECT_EQ(itemView->sourceName(), "items/item_icon_11");
  EXPECT_EQ(itemView->tint()->rgba(), 0xFFFFFFFFu);
  EXPECT_FALSE(item->findChild<WikiAssetImage*>());

  auto data = std::make_shared<FakeGameData>();
  // 21 colour entries, all black except entry 11.
  data->colours.assign(21, "#000000");
  data->colours[11] = "#00ff00";  // paralysis
  KitGameData::install(data);
  // The ammo icon's tint comes from entry 11, so type 3 reads that entry; type 5 reads a black
  // entry, and type 8 gives no colour.
  std::unique_ptr<QWidget> ammo(wiki::buildBowAmmoIcon(3, true));
  const auto names = pictureNames(ammo.get());
  EXPECT_EQ(names, (std::vector<QString>{"items/item_icon_20", "items/item_eff"}));
  EXPECT_EQ(ammo->findChildren<ImageView*>().front()->tint()->rgba(), 0xFF00FF00u);
  EXPECT_EQ(wiki::getBowAmmoColor(5)->rgba(), 0xFF000000u);
  EXPECT_FALSE(wiki::getBowAmmoColor(8));
}

}  // namespace
