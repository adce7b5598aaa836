#include "ui/shell/application_root.h"

#include <QtCore/QCoreApplication>
#include <QtCore/QPromise>
#include <QtGui/QResizeEvent>

#include <memory>
#include <optional>
#include <utility>

#include "base/sdk/core/logger.h"
#include "base/sdk/core/preferences_store.h"
#include "base/sdk/service/dizezo.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/app_op.h"
#include "ui/shell/app_root.h"
#include "ui/shell/disk_full_notice.h"
#include "ui/shell/first_frame.h"
#include "ui/shell/global_state.h"
#include "ui/shell/init.h"
#include "ui/shell/shell_data.h"
#include "ui/shell/shell_ui.h"
#include "ui/shell/startup_backend.h"
#include "ui/shell/startup_probe.h"

namespace {

// The damage the preferences store found at its opening, logged at once and shown to the user once
// the localised texts are loaded.
std::optional<PreferencesDamage>& damagedPreferences() {
  static std::optional<PreferencesDamage> damage;
  return damage;
}

void logDamagedPreferences(PreferencesStore& preferences) {
  auto damage = preferences.takeDamage();
  if (!damage) return;
  Dizezo::log().warning("preferences damaged (" + damage->reason + "): " + damage->file + "; " +
                        std::to_string(damage->recovered) + " setting(s) recovered; " +
                        (damage->copy.empty() ? "no copy could be made, so the file is not written this run"
                                              : "the damaged file was kept as " + damage->copy));
  damagedPreferences() = std::move(damage);
}

void tellDamagedPreferences() {
  const auto damage = std::exchange(damagedPreferences(), std::nullopt);
  if (!damage) return;
  const ShellData& data = ShellData::current();
  QString message = damage->copy.empty()
                        ? data.tr("loc_common_settings_damaged_no_copy",
                                  "设置文件已损坏，无法完整读取。已恢复 %d "
                                  "项设置。损坏的文件无法另存，因此本次运行不会覆盖它。")
                        : data.tr("loc_common_settings_damaged",
                                  "设置文件已损坏，无法完整读取。已恢复 %d 项设置，损坏的文件已另存为：%s");
  message.replace("%d", QString::number(damage->recovered))
      .replace("%s", QString::fromStdString(damage->copy));
  ShellUi::current().showNotify(data.tr("loc_common_settings_damaged_title", "设置文件已损坏"), message);
}

}  // namespace

// --- ApplicationRootState ---------------------------------------------------------------------

QFuture<void> ApplicationRootState::init() {
  auto done = std::make_shared<QPromise<void>>();
  done->start();
  QFuture<void> future = done->future();
  StartupBackend& backend = StartupBackend::current();
  // A full disk found from now on (or already) is told once the interface shows.
  disk_full_notice::listen();

  // Steps 2–6: the stored switches, the version and the configuration. The preferences store
  // opens on first use and reads synchronously.
  PreferencesStore& preferences = Dizezo::preferences();
  const bool testMode = preferences.getBool("qyrd_test_mode").value_or(false);
  const bool patchChannel = preferences.getBool("qyrn_patch_channel").value_or(false);
  Q_UNUSED(patchChannel);  // kept for the developer page, which reads the store itself
  Dizezo::devMode = false;
  const DizezoConfig config = backend.makeConfig(testMode);

  // Step 7, then 8–14 once the service client is ready.
  QPointer<ApplicationRootState> self(this);
  Dizezo::initialize(config, LogLevel::FINE).then(this, [self, done, testMode] {
    if (!self) return;
    StartupBackend& backend = StartupBackend::current();
    if (testMode) backend.setForceStable();
    Logger::setRootLevel(LogLevel::FINEST);
    // Every record reaches the log; the console only what the developer mode lets through.
    Init::showLogOnConsole(Init::debugMode());
    logDamagedPreferences(Dizezo::preferences());
    // The data load holds the interface thread: the window shows its loading view first.
    FirstFrame::after(qobject_cast<QWidget*>(self->parent()), [self, done] {
      if (!self) return;
      StartupProbe::mark(StartupProbe::WindowPainted);
      loadData(self, done);
    });
  });
  return future;
}

void ApplicationRootState::loadData(QPointer<ApplicationRootState> self,
                                    std::shared_ptr<QPromise<void>> done) {
  StartupProbe::mark(StartupProbe::DataStart);
  StartupBackend::current().initializeData().then(self.data(), [self, done] {
    if (!self) return;
    StartupProbe::mark(StartupProbe::DataEnd);
    consolePrint("[启动检查] Init开始加载");
    StartupProbe::mark(StartupProbe::CacheStart);
    try {
      Init::initialize();
    } catch (const std::exception& e) {
      // The tabs still leave the loading state; what the cache lacks shows as empty pages.
      Dizezo::log().severe(std::string("start-up: building the game-data cache failed: ") + e.what());
    }
    StartupProbe::mark(StartupProbe::CacheEnd);
    consolePrint("[启动检查] Init加载完成");
    tellDamagedPreferences();
    disk_full_notice::ready();
    StartupBackend::current().autoLogin();
    GlobalState& state = GlobalState::instance();
    state.loading.value = false;
    state.loading.rebuild();
    StartupProbe::mark(StartupProbe::LoadingCleared);
    checkForDataUpdate();
    done->finish();
  });
}

void ApplicationRootState::checkForDataUpdate() {
  StartupBackend::current().fetchConfigs().then(QCoreApplication::instance(), [](bool) {
    StartupBackend::current().downloadConfigs().then(QCoreApplication::instance(), [](bool ok) {
      Dizezo::log().fine(std::string("数据下载") + (ok ? "成功" : "失败"));
    });
  });
}

// --- ApplicationRoot --------------------------------------------------------------------------

ApplicationRoot::ApplicationRoot(QWidget* parent) : QWidget(parent) {
  setObjectName("applicationRoot");
  // The texts first: the tree's loading view is built with them.
  StartupBackend::current().preloadInterfaceTexts();
  page_ = new AppRootPage(this);
  // The platform's own back handling is not used: the back key is the application's.
  auto* state = new ApplicationRootState(this);
  started_ = state->init();
}

AppRoot* ApplicationRoot::appRoot() const {
  return page_->appRoot();
}

void ApplicationRoot::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  page_->setGeometry(rect());
}

// --- AppRootPage ------------------------------------------------------------------------------

AppRootPage::AppRootPage(QWidget* parent) : QWidget(parent) {
  Logger::setRootLevel(LogLevel::FINEST);
  // The palette first: the inner root's views read it as they are built.
  buildAppRoot();
  root_ = new AppRoot(this);
  loadingSub_ = GlobalState::instance().loading.controller().listen([this] {
    buildAppRoot();
    root_->scheduleRefresh();
  });
}

void AppRootPage::buildAppRoot() {
  // Cleared without announcing it: the inner root is refreshed anyway.
  Init::globalWaiting().value = false;
  SharedColor::assignDefaults();
  // The localised texts write monster links in the theme's active colour.
  ShellData::current().setActivePrimaryColor(SharedColor::primaryColorActive.rgb() & 0xFFFFFFu);
}

void AppRootPage::resizeEvent(QResizeEvent* event) {
  QWidget::resizeEvent(event);
  root_->setGeometry(rect());
}

#include "moc_application_root.cpp"
