#include "ui/shell/save_refusal.h"

#include "base/sdk/core/logger.h"
#include "base/sdk/service/dizezo.h"
#include "ui/shell/notify.h"
#include "ui/shell/shell_data.h"
#include "ui/shell/shell_ui.h"

namespace save_refusal {

Kind of(const ResponseData& reply) {
  if (reply.ok()) return Kind::None;
  if (reply.status == 409) return Kind::NewerVersion;
  if (reply.status == 404) return Kind::Deleted;
  return Kind::None;
}

QString failureReason(const ResponseData& reply) {
  const ShellData& data = ShellData::current();
  if (reply.noReply()) return data.tr("loc_common_network_connection_failed", "无法连接网络");
  if (reply.status == -1) return data.tr("loc_qyrn_save_build_bad_reply", "服务器的回复无法读取");
  if (reply.status == 413) {
    return data.tr("loc_qyrn_save_account_full", "账号的保存空间已满，删除一些配装或护石即可腾出空间");
  }
  return QString("[%1] %2").arg(reply.status).arg(QString::fromStdString(reply.error.value_or("")));
}

void tellAndReload(Kind kind, const std::string& what, const QString& message,
                   std::function<void()> reloaded) {
  const bool deleted = kind == Kind::Deleted;
  Dizezo::log().info(what + " refused: " +
                     (deleted ? "deleted on another device" : "saved on another device since it was read"));
  const ShellData& data = ShellData::current();
  ShellUi::current().showNotify(deleted
                                    ? data.tr("loc_qyrn_save_deleted_elsewhere_title", "已在其他设备上删除")
                                    : data.tr("loc_qyrn_save_changed_elsewhere_title", "已在其他设备上修改"),
                                message);
  Notify::resyncUserData([reloaded = std::move(reloaded)](bool synced) {
    if (synced && reloaded) reloaded();
  });
}

}  // namespace save_refusal
