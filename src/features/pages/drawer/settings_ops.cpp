#include "features/pages/drawer/settings_ops.h"

#include <QtCore/QPromise>
#include <QtWidgets/QApplication>

#include <functional>
#include <memory>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/data/data_path_type.h"
#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/app_persist.h"
#include "domain/pages/drawer/drawer_settings_model.h"
#include "domain/pages/home/news_cache.h"
#include "ui/shell/app_op.h"
#include "ui/shell/global_state.h"
#include "ui/shell/startup_backend.h"
#include "ui/shell/window_controller.h"

namespace settings_ops {

namespace {

void purgeDataSets() {
  ConfigManager::purgeFolder(DataPathType::STABLE);
  ConfigManager::purgeFolder(DataPathType::DOWNLOAD);
}

// The sub-page layer closes with the restart; its depth is reset without refreshing the old tree.
void leaveSubPages() {
  GlobalState::instance().subDepth.value = 0;
}

// Restarts on the data set now in place, showing the loading screen while it starts.
void restartOnNewDataSet() {
  GlobalState& state = GlobalState::instance();
  state.loading.value = true;
  state.loading.rebuild();
  leaveSubPages();
  // Fetched again by the new home page: an emptied list would stay empty, with nothing asked
  // and nothing said, until the user thought of pulling it.
  NewsCache::clear();
  AppOp::reset();
}

// Fetches the list of data files and downloads what changed, then runs `settle` with whether new
// files were downloaded, refreshes the whole tree and finishes the returned future. When the list
// cannot be fetched the download is skipped, unless `downloadWithoutList`.
QFuture<void> downloadDataSetThen(bool downloadWithoutList, std::function<void(bool downloaded)> settle) {
  auto done = std::make_shared<QPromise<void>>();
  done->start();
  QFuture<void> future = done->future();
  const auto finish = [done, settle = std::move(settle)](bool downloaded) {
    settle(downloaded);
    GlobalState::instance().refreshAll.rebuild();
    done->finish();
  };
  StartupBackend::current().fetchConfigs().then(qApp, [finish, downloadWithoutList](bool fetched) {
    if (!fetched && !downloadWithoutList) return finish(false);
    StartupBackend::current().downloadConfigs().then(qApp, finish);
  });
  return future;
}

// After a change of the interface or data language. Purging at once would start the program on
// the installed set, older than the one in use, and the same newer set would be downloaded again
// and wait for a second restart. The set in use stays until the new languages' files are in the
// download set, which the restart then takes; only without them are the sets purged, so the
// restart starts on the installed set in the new languages.
QFuture<void> restartOnceOnNewLanguages() {
  GlobalState::instance().refreshAll.rebuild();
  return downloadDataSetThen(false, [](bool downloaded) {
    if (!downloaded) purgeDataSets();
    restartOnNewDataSet();
  });
}

}  // namespace

QFuture<void> changeAppLanguage(const std::string& code, bool dataToo) {
  Dizezo::appLang = code;
  Dizezo::savePrefs();
  if (dataToo) {
    Dizezo::dataLang = code;
    Dizezo::savePrefs();
  }
  Dizezo::log().fine("用户切换App语言: " + code);
  return restartOnceOnNewLanguages();
}

QFuture<void> changeDataLanguage(const std::string& code) {
  Dizezo::dataLang = code;
  Dizezo::savePrefs();
  Dizezo::log().fine("用户切换数据集语言: " + code);
  return restartOnceOnNewLanguages();
}

QFuture<void> changeSecondDataLanguage(const std::string& code) {
  Dizezo::secondDataLang = code;
  Dizezo::savePrefs();
  Dizezo::log().fine("用户切换数据集对照语言: " + code);
  return downloadDataSetThen(true, [](bool downloaded) {
    if (!downloaded) return;
    consolePrint("文件有更新，下载完毕，重启app以生效");
    restartOnNewDataSet();
  });
}

void toggleAlwaysOnTop() {
  const bool on = !AppPersist::readBool("user_setting_always_on_top");
  AppPersist::write("user_setting_always_on_top", on);
  GlobalState::instance().refreshAll.rebuild();
  WindowController::current().setAlwaysOnTop(on);
}

void toggleBackPosition() {
  const std::int64_t stored = AppPersist::readInt("user_setting_back_position");
  AppPersist::write("user_setting_back_position", drawer_settings::nextBackPosition(stored));
  GlobalState::instance().refreshAll.rebuild();
}

}  // namespace settings_ops
