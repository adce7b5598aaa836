// The whole shell with the real main drawer, offscreen, against a stand-in service of its own (or
// a closed port), the settings registry over the test's preferences, the data-file update through
// the real service client, and recorded notices, toasts, browser launches, mails and window calls.
#pragma once

#include <QtCore/QCryptographicHash>
#include <QtCore/QPromise>
#include <QtWidgets/QApplication>

#include <filesystem>
#include <fstream>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/mail_composer.h"
#include "base/sdk/data/data_path_type.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/local_texts.h"
#include "domain/gamedata/persist.h"
#include "domain/pages/home/news_cache.h"
#include "features/pages/drawer/main_drawer.h"
#include "features/pages/drawer/setting_item.h"
#include "support/standin_process.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/kit/kit_seams.h"
#include "ui/shell/drawer_entry.h"
#include "ui/shell/main_scaffold.h"
#include "ui/shell/nav.h"
#include "ui/shell/page_navigator.h"
#include "ui/shell/page_navigator_controller.h"
#include "ui/shell/window_controller.h"

// The start-up backend of the shell fixture, whose update goes through the real service client and
// data-file manager (to the stand-in), as the program's does.
class ServiceUpdateBackend : public FakeBackend {
 public:
  // Every report of the download-state hook, after the shell's hook ran.
  std::function<void()> afterHook;
  // Off from every start-up on (startDrawer turns it on once the shell runs): a start-up's own
  // background check would download before the test looks, or leave a request in flight when
  // the test ends, which the network thread may still be serving at the process's exit.
  bool live = false;

  QFuture<void> initializeData() override {
    live = false;
    return FakeBackend::initializeData();
  }

  void installUpdateHooks(UpdateHooks h) override {
    hooks = h;
    Dizezo::dataUpdateStatus = h.updateStatus;
    Dizezo::dataDownloadState = [this, h](DownloadState s, int done, int total) {
      h.downloadState(s, done, total);
      if (afterHook) afterHook();
    };
    Dizezo::dataDownloadFinished = [this, h] {
      h.downloadFinished();
      if (afterHook) afterHook();
    };
  }
  QFuture<bool> fetchConfigs() override {
    if (!live) return QtFuture::makeReadyFuture(false);
    ++fetches;
    return Dizezo::fetchConfigs()
        .then(qApp, [](const std::optional<ResponseFetchDataFiles>& list) { return list.has_value(); })
        .onFailed(qApp, [](const std::exception&) { return false; });
  }
  QFuture<bool> downloadConfigs() override {
    if (!live) return QtFuture::makeReadyFuture(false);
    ++downloads;
    auto promise = std::make_shared<QPromise<bool>>();
    promise->start();
    ConfigManager::downloadConfigs([promise](bool ok) {
      promise->addResult(ok);
      promise->finish();
    });
    return promise->future();
  }
};

class RecordingComposer : public MailComposer {
 public:
  void compose(const MailDraft& draft, Done done) override {
    drafts.push_back(draft);
    // The attachment as it was handed over (the joined file is rewritten by later mails).
    for (const std::string& path : draft.attachments) {
      std::ifstream in(path, std::ios::binary);
      attached.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    done(error);
  }
  std::vector<MailDraft> drafts;
  std::vector<std::string> attached;
  std::optional<std::string> error;
};

class RecordingWindow : public WindowController {
 public:
  std::vector<bool> calls;
  void setAlwaysOnTop(bool on) override { calls.push_back(on); }
};

class DrawerFixture : public DialogFixture {
 protected:
  // The texts read as their keys and default texts, whatever an earlier test loaded.
  LocalTexts noTexts;
  void SetUp() override {
    DialogFixture::SetUp();
    service = std::make_shared<ServiceUpdateBackend>();
    backend = service;
    StartupBackend::install(service);
    // Notices and toasts are recorded; dialogs and sheets stay real.
    ShellUi::install(ui);
    registerDrawerViews();
    launcher = std::make_shared<RecordingLauncher>();
    UrlLauncher::install(launcher);
    composer = std::make_shared<RecordingComposer>();
    Dizezo::setMailComposer(composer);
    windowCalls = std::make_shared<RecordingWindow>();
    WindowController::install(windowCalls);
    persist::sp = preferences;
    AppPersist::clearRegistry();
    AppPersist::init();
    preferences->setString("il", "chs");
    preferences->setString("dl", "chs");
    preferences->setString("sdl", "en");
    NewsCache::clear();
    ConfigManager::dataVersion = 3;
    ConfigManager::latestDataVersion = 0;
    ConfigManager::latestClientVersion.reset();
    Dizezo::userInfo.reset();
    Dizezo::devMode = false;
  }

  void TearDown() override {
    // Late replies of a restarted tree's own update check find nothing of the test.
    service->afterHook = nullptr;
    service->live = false;
    DialogFixture::TearDown();
    Dizezo::dataUpdateStatus = nullptr;
    Dizezo::dataDownloadState = nullptr;
    Dizezo::dataDownloadFinished = nullptr;
    Dizezo::loginDialog = nullptr;
    Dizezo::setMailComposer(nullptr);
    Dizezo::accessToken.clear();
    Dizezo::ptid = 0;
    Dizezo::userInfo.reset();
    Dizezo::devMode = false;
    UrlLauncher::install(nullptr);
    WindowController::install(nullptr);
    NewsCache::clear();
    AppPersist::clearRegistry();
    persist::sp = nullptr;
    standIn.reset();
  }

  // A stand-in serving `files` (name → content) as data files of minor version `minor`, listing
  // `clientVersion` as the newest program.
  void serve(const std::map<std::string, std::string>& files, int minor,
             const std::string& clientVersion = "") {
    const std::filesystem::path served = folder / "served";
    nlohmann::ordered_json version = {{"url", "unused"},
                                      {"majorVersion", 12},
                                      {"clientVersion", clientVersion},
                                      {"files", nlohmann::json::array()}};
    for (const auto& [name, content] : files) {
      std::filesystem::create_directories(served);
      std::ofstream(served / name, std::ios::binary) << content;
      const std::string md5 =
          QCryptographicHash::hash(QByteArray::fromStdString(content), QCryptographicHash::Md5)
              .toHex()
              .toStdString();
      version["files"].push_back(
          {{"originFile", name}, {"saltedFile", "s-" + md5 + ".bd"}, {"md5", md5}, {"minorVersion", minor}});
    }
    std::filesystem::create_directories(served);
    std::ofstream(served / "version") << version.dump();
    options.dataFolder = served.string();
  }

  // Starts the shell against a fresh stand-in (with what `serve` set up), or a closed port.
  void startDrawer(bool online = true, QSize size = {1280, 800}) {
    std::string host = "http://127.0.0.1:" + std::to_string(StandInProcess::unusedPort());
    std::string appHost = host;
    if (online) {
      standIn = std::make_unique<StandInProcess>(options);
      ASSERT_TRUE(standIn->running()) << standIn->error();
      host = standIn->accountHost();
      appHost = standIn->appHost();
    }
    DizezoConfig config = DizezoConfig::fromBuildSettings(false);
    config.loginHost = host;
    config.appHost = appHost;
    backend->config = config;
    start(size);
    service->live = true;
  }

  // Waits for a condition; long enough for a stand-in's replies on a loaded two-core machine.
  static bool waitUntil(const std::function<bool()>& done, int timeoutMs = 15000) {
    return QTest::qWaitFor(done, timeoutMs);
  }

  MainScaffold* scaffold() const { return AppOp::drawerContext(); }
  PageNavigator* drawerStack() const { return root()->registry()->getNavigator("drawer"); }
  // Navigates and waits until the drawer's stack shows the address.
  void go(const std::string& url) {
    Nav::navigate(url);
    ASSERT_TRUE(waitUntil([&] {
      PageNavigator* stack = drawerStack();
      return stack && stack->currentPage() && stack->currentPage()->url == url;
    }));
    settle();
  }
  QWidget* shownPage() const {
    PageNavigator* stack = drawerStack();
    return stack && stack->currentPage() ? stack->viewOf(*stack->currentPage()) : nullptr;
  }
  template <class T>
  T* shown() const {
    return qobject_cast<T*>(shownPage());
  }
  // The row of the shown page with that object name. Rows are built again at refreshes, and the
  // old row stays hidden until its deferred delete runs: the visible one is the row.
  SettingItem* row(const char* name) const {
    QWidget* page = shownPage();
    if (!page) return nullptr;
    SettingItem* hidden = nullptr;
    for (SettingItem* item : page->findChildren<SettingItem*>(name)) {
      if (item->isVisible()) return item;
      hidden = item;
    }
    return hidden;
  }
  void tapRow(const char* name) {
    SettingItem* item = row(name);
    ASSERT_NE(item, nullptr) << name;
    tap(item);
    settle();
  }
  std::vector<QString> toastTexts() const {
    std::vector<QString> out;
    for (const auto& t : ui->toasts) out.push_back(t.text);
    return out;
  }

  StandInProcess::Options options;
  std::unique_ptr<StandInProcess> standIn;
  std::shared_ptr<ServiceUpdateBackend> service;
  std::shared_ptr<RecordingLauncher> launcher;
  std::shared_ptr<RecordingComposer> composer;
  std::shared_ptr<RecordingWindow> windowCalls;
};
