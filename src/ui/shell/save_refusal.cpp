/*
 * Sorts a failed save reply into the refusals another device causes and warns about a full
 * account. For a refusal it logs it, shows a titled notice and resyncs the user data, running the
 * caller's callback only after a successful sync.
 */
#include "ui/shell/save_refusal.h"

#include "base/sdk/core/logger.h"
#include "base/sdk/service/dizezo.h"
#include "ui/kit/shared_game.h"
#include "ui/shell/notify.h"
#include "ui/shell/shell_data.h"
#include "ui/shell/shell_ui.h"

namespace save_refusal {

// An ok reply is never a refusal; of the failures only 409 and 404 count, and any other, such as
// 413 or 500, gives None.
Kind of(const ResponseData& reply) {
  if (reply.ok()) return Kind::None;
  if (reply.status == 409) return Kind::NewerVersion;
  if (reply.status == 404) return Kind::Deleted;
  return Kind::None;
}

void afterFailedSave(const ResponseData& reply, const std::function<QString()>& accountFullText) {
  if (reply.status == 413) SharedGame::showWarning(accountFullText());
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
    // A failed resync or an empty callback runs nothing.
    if (synced && reloaded) reloaded();
  });
}

}  // namespace save_refusal
