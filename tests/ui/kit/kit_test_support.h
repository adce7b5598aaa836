// Shared set-up of the kit's tests: the application object, the palette, the build's assets,
// pointer helpers and recording stand-ins for the seams.
#pragma once

#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtWidgets/QApplication>
#include <QtTest/QTest>
#include <QtWidgets/QWidget>

#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/sdk/core/logger.h"
#include "support/pointer_input.h"
#include "support/qt_app.h"
#include "support/settle.h"
#include "ui/flow/qt_flow_dispatcher.h"
#include "ui/kit/animation_ticker.h"
#include "ui/kit/asset_image_cache.h"
#include "ui/kit/asset_paths.h"
#include "ui/kit/image_views.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/remote_image_cache.h"
#include "ui/kit/theme_colors.h"

inline QString buildAssets() {
  return QStringLiteral(OLLARO_BUILD_ROOT "/assets");
}

class KitTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    testApp<QApplication>();
    installQtFlowDispatcher();
  }
  void SetUp() override {
    SharedColor::assignDefaults();
    AssetPaths::setRoot(buildAssets());
    AssetImageCache::clear();
    RemoteImageCache::setFolder("");
    KitGameData::install(nullptr);
    KitLocal::install(nullptr);
    LinkHandler::install(nullptr);
    PageStackAccess::install(nullptr);
  }
  void TearDown() override {
    KitGameData::install(nullptr);
    KitLocal::install(nullptr);
    LinkHandler::install(nullptr);
    PageStackAccess::install(nullptr);
    RemoteImageCache::setFolder("");
    RemoteImageCache::instance().clear();
  }
};

// Shows `view` as a window of `size` and lets it lay out and paint: once its window is exposed,
// the work that showing it queued has run.
inline std::unique_ptr<QWidget> shown(QWidget* view, QSize size) {
  std::unique_ptr<QWidget> owner(view);
  view->resize(size);
  view->show();
  EXPECT_TRUE(QTest::qWaitForWindowExposed(view));
  settle();
  return owner;
}

// Waits until the kit's frame clock has drawn `frames` frames of a plain animation on `view`
// (shown): proof that frames went by, for checks that something else did not move meanwhile.
inline bool waitForFrames(QWidget* view, int frames) {
  auto ticks = std::make_shared<int>(0);
  AnimationTicker::attach(view, [ticks, frames](qint64) { return ++*ticks < frames; });
  return QTest::qWaitFor([&] { return *ticks >= frames; }, 10000);
}

inline QImage grabImage(QWidget* view) {
  return view->grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

// Every picture view below `root`, in creation order, with the name it shows.
inline std::vector<QString> pictureNames(const QWidget* root) {
  std::vector<QString> names;
  for (const ImageView* v : root->findChildren<ImageView*>()) names.push_back(v->sourceName());
  for (const NineSliceView* v : root->findChildren<NineSliceView*>()) names.push_back(v->sourceName());
  return names;
}

// Log records of the kit's loggers while alive.
class LogCapture {
 public:
  LogCapture()
      : sub_(Logger::listen([this](const LogRecord& r) {
          if (r.loggerName.rfind("kit.", 0) == 0) messages.push_back(r.message);
        })) {}
  std::vector<std::string> messages;

 private:
  LogSubscription sub_;
};

class FakeGameData : public KitGameData {
 public:
  std::vector<std::string> colours;
  bool belowVersion = false;
  std::optional<std::string> gameColourText(int position) const override {
    if (position < 0 || position >= static_cast<int>(colours.size())) return std::nullopt;
    return colours[position];
  }
  bool checkBelowVersion() const override { return belowVersion; }
  std::map<std::pair<QString, qint64>, KitWikiEntry> entries;
  mutable std::vector<std::pair<QString, qint64>> asked;
  std::optional<KitWikiEntry> wikiEntry(const QString& type, qint64 id) const override {
    asked.emplace_back(type, id);
    const auto it = entries.find({type, id});
    if (it == entries.end()) return std::nullopt;
    return it->second;
  }
};

class RecordingLinks : public LinkHandler {
 public:
  std::vector<QString> navigated;
  std::vector<QUrl> opened;
  void navigate(const QString& url) override { navigated.push_back(url); }
  void openUrl(const QUrl& url) override { opened.push_back(url); }
};
