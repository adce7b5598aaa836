// Dizezo's part in loading the data: the start-up checks and the asynchronous load.

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QCoreApplication>
#include <QtCore/QPromise>
#include <QtCore/QThreadPool>

#include <atomic>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/core/thread_stop.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/data/data_set_inputs.h"
#include "base/sdk/data/i18n_manager.h"
#include "base/sdk/data/load_cache.h"
#include "base/sdk/service/dizezo.h"

namespace {

// True while a load runs on its pool thread (it owns the localisation maps meanwhile).
std::atomic<bool> loadRunning{false};

// The whole load, on a pool thread. Only this path writes the load cache, dataVersion and the
// localisation maps; everything else reads them after the future has completed. At the program's
// end (ThreadStop::ending) it stops before its next table and its future is cancelled, so that
// nothing goes on to take the part it loaded into use; the load cache is left empty.
void loadData(QPromise<void>& promise) {
  try {
    I18nManager::cachedInterfaceFiles = {"#i18n_refstatus", "#i18n_refequipment"};
    if (!ThreadStop::ending()) Dizezo::prepareLoadConfigs();
    if (!ThreadStop::ending()) ConfigManager::reloadData();
    if (!ThreadStop::ending()) I18nManager::reloadI18n();
  } catch (const std::exception& e) {
    // Start-up waits for the load: whatever failed, it completes with what was loaded.
    Dizezo::log().severe(std::string("[Dizezo] 数据加载失败: ") + e.what());
  }
  if (ThreadStop::ending()) {
    ConfigManager::loadCache().clear();
    Dizezo::log().fine("data load stopped: the program ends");
    promise.future().cancel();
  } else {
    Dizezo::log().fine("数据加载完毕");
  }
  loadRunning = false;
}

// The one thread every load runs on, kept for the life of the process. The allocator gives each
// thread an arena of its own and keeps what is freed there for that arena: a load on a fresh pool
// thread (the shared pool's threads end after half a minute idle) would build the new data set in
// a new arena while the old set's memory stayed held in the old one, so every restart (a language
// change) left tens of MB resident. On one thread, each load reuses the room the last one freed.
// The program's end waits for the load under way (which then stops at its next table), and for a
// restart's load queued behind it, and joins the thread.
QThreadPool& loadThread() {
  static QThreadPool* pool = [] {
    auto* p = new QThreadPool();  // lives for the process, like its thread
    p->setMaxThreadCount(1);
    p->setExpiryTimeout(-1);
    static ThreadStop listed("data-set load", {}, [p] { p->waitForDone(); });
    return p;
  }();
  return *pool;
}

}  // namespace

DataSetInputs Dizezo::dataSetInputs() {
  DataSetInputs inputs;
  inputs.appLang = appLang;
  inputs.dataLang = dataLang;
  inputs.secondDataLang = secondDataLang;
  inputs.majorVersion = static_cast<int>(config.majorVersion);
  inputs.dataAssetFolder = config.dataAssetFolder;
  return inputs;
}

void Dizezo::prepareLoadConfigs() {
  ConfigManager::checkOldData();
  ConfigManager::checkLocalUpdates();
}

void Dizezo::preloadInterfaceTexts() {
  if (loadRunning) return;
  readStoredLanguages();
  const std::string folder =
      config.dataAssetFolder.empty() ? DataSetInputs{}.dataAssetFolder : config.dataAssetFolder;
  I18nManager::preloadInterface(*AssetBundle::installed(), folder, appLang);
}

QFuture<void> Dizezo::initializeData() {
  // Written here, before the pool thread starts, and only read while the load runs.
  ConfigManager::inputs = dataSetInputs();
  loadRunning = true;
  QFuture<void> load = QtConcurrent::run(&loadThread(), [](QPromise<void>& promise) { loadData(promise); });
  auto* app = QCoreApplication::instance();
  if (!app) return load;
  // Completing through the application object hands the result to the interface thread.
  return load.then(app, [] {});
}
