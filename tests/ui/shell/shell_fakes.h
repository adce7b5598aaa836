// Fakes of the shell's seams for tests: game and user data, the start-up backend and the
// notices, each recording what the shell asked of it.
#pragma once

#include <QtCore/QFuture>
#include <QtGui/QColor>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "base/flow/flow_state.h"
#include "base/sdk/service/dizezo_config.h"
#include "domain/gamedata/delegate_bases.h"
#include "ui/shell/shell_data.h"
#include "ui/shell/shell_ui.h"
#include "ui/shell/startup_backend.h"
#include "ui/shell/url_launcher.h"

// A list delegate whose init does nothing. Its name lets tests tell delegates apart, and "general"
// marks one made for a table with no entry in `lists`.
class FakeDelegate : public ListDelegateBase {
 public:
  explicit FakeDelegate(std::string name) : name(std::move(name)) {}
  void init() override {}
  std::string name;
};

// Public fields steer the answers, and counters and lists record what the shell asked.
class FakeShellData : public ShellData {
 public:
  std::set<std::string> tables;
  std::map<std::string, std::shared_ptr<ListDelegateBase>> choosers;  // "usage/main"
  std::map<std::string, std::shared_ptr<ListDelegateBase>> lists;
  // Mutable so that the const listDelegate can count its fallbacks.
  mutable int generalLists = 0;
  std::vector<std::string> wikiHistory;
  FlowInt sync{0};
  FlowVoid sim;
  bool working = false;
  bool debugStored = false;
  int resets = 0;
  std::vector<nlohmann::ordered_json> updates;

  QString tr(const QString&, const QString& defaultText) const override { return defaultText; }
  bool hasTable(const std::string& name) const override { return tables.count(name) != 0; }
  // The key is usage + "/" + main, so usage "pick" with main "x" looks up "pick/x". A missing key
  // gives null.
  std::shared_ptr<ListDelegateBase> chooseDelegate(const std::string& usage,
                                                   const std::string& main) const override {
    const auto it = choosers.find(usage + "/" + main);
    return it == choosers.end() ? nullptr : it->second;
  }
  // For a table not in `lists`, each call makes a new "general" delegate and adds one to
  // `generalLists`.
  std::shared_ptr<ListDelegateBase> listDelegate(const std::string& table) const override {
    const auto it = lists.find(table);
    if (it != lists.end()) return it->second;
    ++generalLists;
    return std::make_shared<FakeDelegate>("general");
  }
  // Erases any earlier copy of the URL and appends it, so the newest is last and none repeats. A
  // 31st distinct URL pushes out the oldest one, keeping 30 entries.
  void updateWikiHistory(const std::string& url) override {
    std::erase(wikiHistory, url);
    wikiHistory.push_back(url);
    if (wikiHistory.size() > 30) wikiHistory.erase(wikiHistory.begin());
  }
  std::shared_ptr<UserTalisman> importTalisman(const std::string&) const override { return nullptr; }
  // The interface method is const but hands out a mutable pointer to this object's own member,
  // hence the const_cast. simUpdate does the same.
  FlowInt* syncState() const override { return const_cast<FlowInt*>(&sync); }
  void resetUserData() override { ++resets; }
  void updateUserData(const nlohmann::ordered_json& data) override { updates.push_back(data); }
  bool readDebugMode() const override { return debugStored; }
  void writeDebugMode(bool on) override { debugStored = on; }
  FlowState* simUpdate() const override { return const_cast<FlowVoid*>(&sim); }
  bool searchWorking() const override { return working; }
};

// The start-up backend with scripted answers. Hosts come from `config` when set.
class FakeBackend : public StartupBackend {
 public:
  std::optional<DizezoConfig> config;
  UpdateHooks hooks;
  int dataLoads = 0;
  int cacheBuilds = 0;
  int autoLogins = 0;
  int fetches = 0;
  int downloads = 0;
  bool forcedStable = false;
  std::vector<std::string> calls;  // in order
  // What a fetch reports through the update-status hook before it completes (none: nothing).
  std::optional<std::pair<bool, bool>> fetchReports;
  bool downloadResult = true;
  std::function<void()> onAutoLogin;
  int flushes = 0;
  int keeps = 0;

  DizezoConfig makeConfig(bool testHost) override {
    return config ? *config : DizezoConfig::fromBuildSettings(testHost);
  }
  void setForceStable() override { forcedStable = true; }
  // Returns a finished future, so the start-up does not wait. The HeldBackend in root_tabs_test
  // overrides this to hold loading open.
  QFuture<void> initializeData() override {
    ++dataLoads;
    calls.push_back("initializeData");
    return QtFuture::makeReadyFuture();
  }
  void initAnalytics() override { calls.push_back("initAnalytics"); }
  void analyticsSignIn(const std::string&) override {}
  void analyticsSignOff() override {}
  void initCache() override {
    ++cacheBuilds;
    calls.push_back("initCache");
  }
  void installUpdateHooks(UpdateHooks h) override { hooks = std::move(h); }
  void autoLogin() override {
    ++autoLogins;
    calls.push_back("autoLogin");
    // The optional callback runs after the call is recorded, so it sees autoLogins already
    // counted.
    if (onAutoLogin) onAutoLogin();
  }
  QFuture<bool> fetchConfigs() override {
    ++fetches;
    if (fetchReports && hooks.updateStatus) hooks.updateStatus(fetchReports->first, fetchReports->second);
    return QtFuture::makeReadyFuture(fetchReports.has_value());
  }
  QFuture<bool> downloadConfigs() override {
    ++downloads;
    return QtFuture::makeReadyFuture(downloadResult);
  }
  std::string latestClientVersion() const override { return "0.0.0"; }
  int latestDataVersion() const override { return 0; }
  void flushSaves(std::function<void()> done) override {
    ++flushes;
    // done runs before flushSaves returns, so the caller's continuation happens synchronously.
    done();
  }
  void keepUnsentSaves() override { ++keeps; }
};

// showConfirm also adds its title and message to `notices` and keeps the callback, so a test can
// answer later with an int. The bool argument is ignored.
class RecordingUi : public ShellUi {
 public:
  struct Toast {
    QString text;
    std::optional<QColor> color;
  };
  struct Notice {
    QString title;
    QString message;
  };
  std::vector<Toast> toasts;
  std::vector<Notice> notices;
  std::vector<std::function<void(int)>> confirms;
  void showWarning(const QString& text, std::optional<QColor> color) override {
    toasts.push_back({text, color});
  }
  void showNotify(const QString& title, const QString& message) override {
    notices.push_back({title, message});
  }
  void showConfirm(const QString& title, const QString& message, bool,
                   std::function<void(int)> done) override {
    notices.push_back({title, message});
    confirms.push_back(std::move(done));
  }
};

class RecordingLauncher : public UrlLauncher {
 public:
  std::vector<QUrl> launched;
  // Every URL is reported as launchable, and launch only records it in `launched`.
  bool canLaunch(const QUrl&) override { return true; }
  void launch(const QUrl& url) override { launched.push_back(url); }
};
