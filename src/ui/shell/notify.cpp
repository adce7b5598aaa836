#include "ui/shell/notify.h"

#include <QtWidgets/QApplication>

#include "base/sdk/core/logger.h"
#include "base/sdk/core/service_retry.h"
#include "base/sdk/service/dizezo.h"
#include "ui/kit/theme_palette.h"
#include "ui/shell/app_op.h"
#include "ui/shell/global_state.h"
#include "ui/shell/init.h"
#include "ui/shell/main_scaffold.h"
#include "ui/shell/shell_data.h"
#include "ui/shell/shell_ui.h"

namespace {

std::string doneOfTotal(int done, int total) {
  return std::to_string(done) + "/" + std::to_string(total);
}

// The sync's retries; a sync asked for drops the pending one. Never destroyed: its timer must not
// outlive the event loop in the process's exit handlers.
ServiceRetry& syncRetry() {
  static auto* retry = new ServiceRetry("the sync");
  return *retry;
}

}  // namespace

FlowVoid& Notify::downloadState() {
  static FlowVoid state;
  return state;
}

void Notify::initNotify() {
  endSyncRetries();
  checkingUpdate = false;
  restartNeeded = false;
  clientUpdateAvailable = false;
  dataUpdateAvailable = false;
  downloadingConfigs = DownloadState::DownloadEnded;
  if (installBackFallback) installBackFallback();
  Dizezo::requestError = &Notify::onRequestError;
  Dizezo::loginStatus = &Notify::onLoginStatus;
  StartupBackend::current().installUpdateHooks(
      UpdateHooks{&Notify::onUpdateStatus, &Notify::onDownloadState, &Notify::onDownloadComplete});
}

void Notify::checkUpdate(std::function<void()> whenAvailable) {
  checkingUpdate = true;
  downloadState().rebuild();
  StartupBackend::current().fetchConfigs().then(
      qApp, [whenAvailable = std::move(whenAvailable)](bool fetched) {
        checkingUpdate = false;
        downloadState().rebuild();
        const ShellData& data = ShellData::current();
        if (!fetched) {
          // Nothing is known about updates: saying "newest version" would report a failure as success.
          ShellUi::current().showWarning(data.tr("loc_common_network_connection_failed", "无法连接网络"),
                                         std::nullopt);
          return;
        }
        if (!dataUpdateAvailable && !clientUpdateAvailable) {
          ShellUi::current().showWarning(data.tr("loc_common_no_update_message", "当前是最新版的喵!"),
                                         palette::toastCopied);
          return;
        }
        if (whenAvailable) whenAvailable();
      });
}

void Notify::restartWithLoading() {
  GlobalState& state = GlobalState::instance();
  state.loading.value = true;
  state.loading.rebuild();
  AppOp::reset();
}

void Notify::onRequestError(const std::string& path, const std::string& message, int status) {
  Logger& log = Dizezo::log();
  log.warning("request: " + path + " failed (" + message + " " + std::to_string(status) + ")");
  if (path == "/fetchDataFiles") {
    log.warning("数据文件列表获取失败");
    return;
  }
  if (path == "/fetchNews") {
    log.warning("无法连接新闻");
    return;
  }
  if (path == "/user/autoLogin") {
    log.warning("自动登录失败");
    return;
  }
  if (path == "/user/sync" && syncFailures() > 0) return;  // said at the first failure of the streak
  ShellData& data = ShellData::current();
  if (status == -1 && message == "null") {
    ShellUi::current().showNotify(
        data.tr("loc_common_network_connection_failed", "无法连接网络"),
        data.tr("loc_common_network_connection_failed_msg", "请检查网络连接是否正常"));
  } else if (status == -1) {
    // A reply came but could not be used (not JSON, nested too deeply, cut off): the network is
    // fine, and the user is told what was wrong with the reply instead.
    ShellUi::current().showNotify(data.tr("loc_common_server_reply_unreadable", "无法读取服务器的回复"),
                                  QString::fromStdString(message));
  } else {
    ShellUi::current().showNotify(QString("Server Response Error [%1]").arg(status),
                                  QString::fromStdString(message));
  }
}

void Notify::onDownloadState(DownloadState state, int done, int total) {
  Dizezo::log().finer((state == DownloadState::Downloading ? "[客户端配置下载] 配置下载状态更新："
                                                           : "[客户端配置下载] 配置下载已完成。") +
                      doneOfTotal(done, total));
  if (state == DownloadState::DownloadEnded && done != total) {
    ShellUi::current().showWarning(ShellData::current().tr("loc_common_download_failed", "下载错误，请重试"),
                                   palette::toastWarning);
    checkingUpdate = false;
  }
  downloadingConfigs = state;
  downloadedCount = done;
  downloadTotal = total;
  downloadState().rebuild();
}

void Notify::onUpdateStatus(bool clientNeedsUpdate, bool dataUpdate) {
  const StartupBackend& backend = StartupBackend::current();
  Dizezo::log().finer(std::string("[客户端更新检查] 当前") + (clientNeedsUpdate ? "有" : "无") +
                      "可用更新，最新版本：" + backend.latestClientVersion());
  Dizezo::log().finer(std::string("[数据更新检查] 当前") + (dataUpdate ? "有" : "无") +
                      "可用更新，最新版本：" + std::to_string(backend.latestDataVersion()));
  clientUpdateAvailable = clientNeedsUpdate;
  dataUpdateAvailable = dataUpdate;
  GlobalState::instance().refreshAll.rebuild();
}

void Notify::onDownloadComplete() {
  consolePrint("[客户端下载完毕] 数据已经下载完毕，客户端可立即更新。");
  restartNeeded = true;
  downloadState().rebuild();
}

void Notify::onLoginStatus(bool signedIn) {
  if (signedIn) {
    Dizezo::log().fine("用户已登入");
    StartupBackend::current().analyticsSignIn(std::to_string(Dizezo::ptid));
    resyncUserData();
    return;
  }
  Dizezo::log().fine("用户已登出");
  endSyncRetries();
  StartupBackend::current().analyticsSignOff();
  Init::setGlobalWaiting(false);
  if (MainScaffold* scaffold = AppOp::drawerContext(); scaffold && scaffold->isDrawerOpen())
    scaffold->closeDrawer();
  ShellData::current().resetUserData();
  GlobalState::instance().refreshAll.rebuild();
}

void Notify::resyncUserData(std::function<void(bool synced)> done) {
  Init::setGlobalWaiting(true);
  requestSync([done = std::move(done)](bool synced) {
    Init::setGlobalWaiting(false);
    if (done) done(synced);
  });
}

void Notify::requestSync(std::function<void(bool synced)> done) {
  // This request is the retry, whoever asked for it.
  syncRetry().cancel();
  const std::int64_t user = Dizezo::ptid;
  Dizezo::request("/user/sync", [done = std::move(done), user](const ResponseData& rd) {
    const std::string userId = std::to_string(user);
    if (rd.ok()) {
      ShellData& data = ShellData::current();
      // Builds and talismans are replaced by the reply; the lists the debounced saves send keep
      // what has not been saved yet (no reset: that is the sign-out's).
      const auto member = rd.data.find("userData");
      data.updateUserData(member != rd.data.end() ? *member : nlohmann::ordered_json::object());
      Dizezo::log().fine("User Login: [userid] " + userId);
      if (syncFailures() > 0) Dizezo::log().info("the user data is synced again after " +
                                                 std::to_string(syncFailures()) + " failed attempt(s)");
      syncRetry().end();
    } else if (!Dizezo::isLogin()) {
      // The service refused the sign-in, and the request layer signed out: only that ends it. What
      // was not saved yet is kept for the account's next sign-in (the user data's reset).
      Dizezo::log().fine("User Logout: [userid] " + userId);
    } else {
      // Any other failure (no reply, a server error, a refusal of the request): the session and
      // everything changed here stay, the saves under way go on, and the sync is tried again in
      // the one retry loop, after its back-off or the longer pause the service asked for. The first
      // failure was told by the request layer's notice; the streak is not told again.
      if (syncFailures() == 0) Dizezo::log().warning("the user data could not be synced: tried again later");
      syncRetry().retry(rd, [] {
        if (Dizezo::isLogin()) requestSync({});
      });
    }
    GlobalState::instance().refreshAll.rebuild();
    if (done) done(rd.ok());
  });
}

int Notify::syncFailures() {
  return syncRetry().failures();
}

void Notify::endSyncRetries() {
  syncRetry().end();
}
