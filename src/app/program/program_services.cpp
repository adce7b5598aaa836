#include "app/program/program_services.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPromise>

#include "app/program/program_kit_seams.h"
#include "app/program/program_shell_data.h"
#include "app/search/qt_main_loop_poster.h"
#include "base/sdk/core/analytics_service.h"
#include "base/sdk/core/config_manager.h"
#include "base/sdk/data/asset_bundle.h"
#include "base/sdk/platform/json_preferences_store.h"
#include "base/sdk/platform/qt_scheduler.h"
#include "base/sdk/service/completion.h"
#include "base/sdk/service/dizezo.h"
#include "base/sdk/service/dizezo_service_requests.h"
#include "base/sdk/service/sdk_analytics.h"
#include "base/sdk/service/stall_watch.h"
#include "domain/buildsim/coordinator/build_branch_caches.h"
#include "domain/buildsim/coordinator/cache_simulator.h"
#include "domain/buildsim/coordinator/search_services.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/delay_requests/delay_request.h"
#include "domain/gamedata/delay_requests/unsent_saves.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/persist.h"
#include "domain/gamedata/ui_services.h"
#include "domain/gamedata/user_data.h"
#include "domain/gamedata/user_data_startup.h"
#include "domain/gamedata/user_services.h"
#include "domain/wiki/pages/collection_tables.h"
#include "domain/wiki/pages/wiki_search_index.h"
#include "features/wiki/entries/data_entries.h"
#include "features/wiki/pages/detail/generic_detail_delegate.h"
#include "features/wiki/pages/equipment/equipment_detail_delegates.h"
#include "features/wiki/pages/item/item_detail_delegate.h"
#include "features/wiki/pages/map/map_detail_delegate.h"
#include "features/wiki/pages/monster/monster_detail_delegate.h"
#include "features/wiki/pages/quest/quest_detail_delegates.h"
#include "features/wiki/pages/weapon/weapon_detail_delegates.h"
#include "ui/shell/app_op.h"
#include "ui/shell/shell_ui.h"

namespace {

// The user data's dialogs and links, through the shell's notices and its URL allow-list.
class ShellUiServices : public UiServices {
 public:
  void showConfirm(const std::string& title, const std::string& message, bool htmlContent,
                   std::function<void(int action)> done) override {
    ShellUi::current().showConfirm(QString::fromStdString(title), QString::fromStdString(message),
                                   htmlContent, std::move(done));
  }
  void openUrl(const std::string& url) override { AppOp::openUrl(url); }
  void showNotice(const std::string& title, const std::string& message) override {
    ShellUi::current().showNotify(QString::fromStdString(title), QString::fromStdString(message));
  }
  void showWarning(const std::string& text) override {
    ShellUi::current().showWarning(QString::fromStdString(text), std::nullopt);
  }
};

class LocalisedUserDataLinks : public CacheUserDataLinks {
 public:
  std::string tr(const std::string& key, const std::string& defaultText) const override {
    return Local::tr(key, Local::TrOptions{.def = defaultText});
  }
};

}  // namespace

DizezoConfig ProgramStartupBackend::makeConfig(bool testHost) {
  return configFor ? configFor(testHost) : DizezoConfig::fromBuildSettings(testHost);
}

void ProgramStartupBackend::setForceStable() {
  ConfigManager::forceStable = true;
}

void ProgramStartupBackend::preloadInterfaceTexts() {
  Dizezo::preloadInterfaceTexts();
}

QFuture<void> ProgramStartupBackend::initializeData() {
  return Dizezo::initializeData();
}

// Usage analytics goes through the service client's layer, which this desktop build leaves
// without a service: nothing here makes a network call.
void ProgramStartupBackend::initAnalytics() {
  sdk::initUMeng();
}
void ProgramStartupBackend::analyticsSignIn(const std::string& userId) {
  Dizezo::analytics().onProfileSignIn(userId);
}
void ProgramStartupBackend::analyticsSignOff() {
  Dizezo::analytics().onProfileSignOff();
}

void ProgramStartupBackend::initCache() {
  if (!Cache::startup().newUserData) {
    // Other layers may have plugged in their parts already; the user data adds its own, with
    // its texts from the localisation tables.
    CacheStartup startup = Cache::startup();
    addUserDataStartup(startup);
    // `initRating` stays unset: the program asks for no app rating, and an unset hook does nothing.
    BuildBranchCaches::addToStartup(startup);
    // The wiki search's texts follow the languages and tables of each start.
    WikiSearchIndex::addSearchReset(startup);
    // The collection page's indexes too (its texts and counts follow the language and data).
    CollectionTables::addReset(startup);
    // The search coordinator lives for the process; its work runs on the interface loop.
    CacheSimulator::setServices(gameDataSearchServices(std::make_shared<QtMainLoopPoster>(qApp)));
    startup.simulator =
        std::shared_ptr<CacheSimulatorPort>(&CacheSimulator::instance(), [](CacheSimulatorPort*) {});
    startup.newUserData = [] {
      auto ud = std::make_shared<UserData>(std::make_shared<LocalisedUserDataLinks>());
      ud->load();
      UserData::setCurrent(ud);
      return ud;
    };
    Cache::setStartup(std::move(startup));
  }
  // The wiki's entry descriptors, registered by every init under their table keys.
  CacheStartup withEntries = Cache::startup();
  addDataEntries(withEntries.classes);
  // Every table with a detail page opens one; the pages built for a table replace the generic
  // one by registering their constructor under its class name first.
  addEquipmentDetailDelegates(withEntries.classes);
  addWeaponDetailDelegates(withEntries.classes);
  addMapDetailDelegate(withEntries.classes);
  addQuestDetailDelegates(withEntries.classes);
  addItemDetailDelegate(withEntries.classes);
  addMonsterDetailDelegate(withEntries.classes);
  addGenericDetailDelegates(withEntries.classes);
  Cache::setStartup(std::move(withEntries));
  Cache::init();
}

void ProgramStartupBackend::installUpdateHooks(UpdateHooks hooks) {
  hooks_ = std::move(hooks);
  Dizezo::dataUpdateStatus = hooks_.updateStatus;
  Dizezo::dataDownloadState = hooks_.downloadState;
  Dizezo::dataDownloadFinished = hooks_.downloadFinished;
}
void ProgramStartupBackend::autoLogin() {
  // Without a stored sign-in there is nothing to sign in with: the request could only fail.
  if (!Dizezo::isLogin()) return;
  // The outcome arrives through the login-status hook. A service that does not answer is asked
  // again with the saves' back-off until it does.
  Dizezo::keepTryingAutoLogin();
}
QFuture<bool> ProgramStartupBackend::fetchConfigs() {
  return Dizezo::fetchConfigs()
      .then(qApp, [](const std::optional<ResponseFetchDataFiles>& list) { return list.has_value(); })
      .onFailed(qApp, [](const std::exception& e) {
        Dizezo::log().severe(std::string("[Dizezo] fetchConfigs: ") + e.what());
        return false;
      });
}
QFuture<bool> ProgramStartupBackend::downloadConfigs() {
  Completion<bool> done;
  ConfigManager::downloadConfigs([done](bool ok) { done.finish(ok); });
  return done.future();
}
std::string ProgramStartupBackend::latestClientVersion() const {
  return ConfigManager::latestClientVersion.value_or("0.0.0");
}
int ProgramStartupBackend::latestDataVersion() const {
  return ConfigManager::latestDataVersion;
}
void ProgramStartupBackend::flushSaves(std::function<void()> done) {
  // The program is ending: what waits goes to the disk now, not after the usual short delay.
  unsent_saves::keepSoon();
  DelayRequest::flushAll(std::move(done));
}
void ProgramStartupBackend::keepUnsentSaves() {
  // The record follows every change already; this is the last word, waited for on the disk.
  if (!unsent_saves::keepAndFlush(std::chrono::seconds(2)))
    Dizezo::log().warning("the kept unsaved changes were not written before the end");
}

void openPreferences(std::shared_ptr<PreferencesStore> store) {
  if (!store) {
    store = Dizezo::openPreferencesFile();
    unsent_saves::open(JsonPreferencesStore::defaultFile().parent_path() / unsent_saves::kFileName);
  } else {
    unsent_saves::open(std::nullopt);
  }
  Dizezo::setPreferencesStore(store);
  persist::sp = std::move(store);
}

std::shared_ptr<ProgramStartupBackend> installProgramServices() {
  AssetBundle::setInstalledRoot(
      AssetBundle::locateBeside(QCoreApplication::applicationDirPath().toStdString()));
  auto backend = std::make_shared<ProgramStartupBackend>();
  StartupBackend::install(backend);
  ShellData::install(std::make_shared<ProgramShellData>());
  installProgramKitSeams();
  // One clock for every wait of the program: the retries of the saves, the sync, the sign-in's check
  // and the data files, and the stall limit of every wait on the network.
  const auto scheduler = std::make_shared<QtScheduler>();
  UserServices::setScheduler(scheduler);
  StallWatch::setScheduler(scheduler);
  UserServices::setService(std::make_shared<DizezoServiceRequests>());
  UserServices::setUi(std::make_shared<ShellUiServices>());
  return backend;
}
