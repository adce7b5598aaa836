/*
 * Carries out the developer page's actions. Each switch is kept either in process memory or in the
 * persist store, and flipping one asks for a restart with the loading indicators. There are also
 * purges of the data sets and stored settings, a log upload, a debug-mode toggle and an
 * administrative import request. The asynchronous actions report back as shell notices.
 */
#include "features/pages/drawer/developer_ops.h"

#include <QtWidgets/QApplication>

#include <string>
#include <vector>

#include "base/sdk/core/config_manager.h"
#include "base/sdk/core/credential_store.h"
#include "base/sdk/data/data_path_type.h"
#include "base/sdk/data/i18n_manager.h"
#include "base/sdk/service/dizezo.h"
#include "domain/gamedata/app_persist.h"
#include "domain/gamedata/persist.h"
#include "features/pages/drawer/drawer_parts.h"
#include "ui/shell/app_op.h"
#include "ui/shell/global_state.h"
#include "ui/shell/init.h"
#include "ui/shell/notify.h"
#include "ui/shell/shell_ui.h"

namespace developer_ops {

namespace {

bool& localResourcesFlag() {
  // A function-local static keeps the switch for the life of the process, and it starts off in
  // every new process.
  static bool on = false;
  return on;
}

void purgeDataSets() {
  // Both the stable and the download folders are purged, so neither kind of data set is left.
  ConfigManager::purgeFolder(DataPathType::STABLE);
  ConfigManager::purgeFolder(DataPathType::DOWNLOAD);
}

void notifyCleared() {
  ShellUi::current().showNotify(drawer_parts::loc("loc_qyrn_dev_cache_cleared", "本地缓存已清理！"),
                                QString());
}

}  // namespace

bool localResources() {
  return localResourcesFlag();
}

void dumpMissingKeys() {
  consolePrint("missing localisation keys: " + std::to_string(I18nManager::debugKeyMissing.size()));
  for (const auto& [key, text] : I18nManager::debugKeyMissing) consolePrint(key + " " + text);
  persist::remove("random_weapon_skill_amulets");
}

void toggleLocalResources() {
  // The flag is flipped before the restart, so the rebuilt views read the new value.
  localResourcesFlag() = !localResourcesFlag();
  Notify::restartWithLoading();
}

bool patchChannel() {
  // A missing key counts as false, so the first toggle stores true.
  return persist::getBool("qyrn_patch_channel").value_or(false);
}

void togglePatchChannel() {
  persist::setBool("qyrn_patch_channel", !patchChannel());
  Notify::restartWithLoading();
}

bool testServer() {
  return persist::getBool("qyrd_test_mode").value_or(false);
}

void toggleTestServer() {
  persist::setBool("qyrd_test_mode", !testServer());
  // The purge happens after the new value is stored and before the restart.
  purgeDataSets();
  Notify::restartWithLoading();
}

void sendLogs() {
  std::string path;
  try {
    // The lines of the last seconds too, not only those of the last flush.
    Dizezo::persistLogsToFile();
    // If either flushing or locating the file throws, the error is logged and nothing is uploaded.
    path = Dizezo::getRecentLogsFile().string();
  } catch (const std::exception& e) {
    Dizezo::log().warning(std::string("send logs: ") + e.what());
    return;
  }
  // The reply handler runs in qApp's context, on the application thread.
  Dizezo::uploadFiles({path}).then(qApp, [](const ResponseData& reply) {
    if (!reply.ok()) {
      // The upload's failures reach no hook of the request layer: said here, or nobody would know.
      ShellUi::current().showNotify(drawer_parts::loc("loc_qyrn_dev_logs_failed", "日志发送失败"),
                                    QString::fromStdString(*reply.error));
      return;
    }
    Dizezo::log().fine("日志发送完毕");
    ShellUi::current().showNotify(drawer_parts::loc("loc_qyrn_dev_logs_sent", "日志发送完毕！"), QString());
  });
}

void toggleDebugMode() {
  // The new mode is set in memory, then written to the app's persist store so it holds across
  // starts, and then every view is rebuilt to pick it up.
  const bool on = !Init::debugMode();
  Init::setDebugMode(on);
  AppPersist::write("app_debug_mode", on);
  GlobalState::instance().refreshAll.rebuild();
}

void clearStoredSettings() {
  // The account list is copied before the store is cleared. Only the first remembered account's
  // password key is removed, and none when the list is empty. The removal callbacks ignore the
  // result.
  const std::vector<std::string> remembered = Dizezo::accountInfo;
  persist::clear();
  CredentialStore& secrets = Dizezo::credentials();
  secrets.remove(Dizezo::kTokenKey, [](bool) {});
  if (!remembered.empty()) secrets.remove(Dizezo::passwordKey(remembered.front()), [](bool) {});
  notifyCleared();
}

void clearDownloads() {
  purgeDataSets();
  notifyCleared();
}

void adminImport() {
  Dizezo::request(
      "/user/adminImport",
      [](const ResponseData& reply) {
        // Only a successful reply shows a notice.
        if (reply.ok()) ShellUi::current().showNotify(drawer_parts::loc("loc_qyrn_dev_done", "成功"), "11");
      },
      nlohmann::ordered_json{{"startID", 1}, {"endID", 1000}}, false);
}

}  // namespace developer_ops
