#include "features/pages/drawer/drawer_ops.h"

#include <QtWidgets/QApplication>

#include <string>
#include <vector>

#include "base/sdk/service/dizezo.h"
#include "build_settings.h"
#include "features/pages/drawer/drawer_parts.h"
#include "ui/shell/app_op.h"
#include "ui/shell/notify.h"
#include "ui/shell/shell_ui.h"
#include "ui/shell/startup_backend.h"

namespace drawer_ops {

using drawer_parts::loc;

void checkUpdate() {
  Notify::checkUpdate([] {
    // Progress reaches the rows through the download-state hook; a complete download sets the
    // restart flag through the download-complete hook.
    StartupBackend::current().downloadConfigs().then(
        qApp, [](bool ok) { Dizezo::log().fine(std::string("数据下载") + (ok ? "成功" : "失败")); });
  });
}

void downloadClient() {
  Dizezo::downloadClient()
      .then(qApp,
            [](const std::optional<std::string>& url) {
              consolePrint("download url: " + url.value_or("null"));
              if (url && !url->empty()) AppOp::openUrl(*url);
            })
      .onFailed(qApp, [](const std::exception& e) {
        Dizezo::log().warning(std::string("download client: ") + e.what());
      });
}

void sendFeedback() {
  std::vector<std::string> attachments;
  try {
    // The lines of the last seconds too, not only those of the last flush.
    Dizezo::persistLogsToFile();
    attachments.push_back(Dizezo::getRecentLogsFile().string());
  } catch (const std::exception& e) {
    // The mail is still worth sending without the logs.
    Dizezo::log().warning(std::string("feedback: the logs could not be joined: ") + e.what());
  }
  const std::string subject =
      loc("loc_qyrn_feedback_email_title", "[Ollaro] 猎人大大有话要说！").toStdString();
  const std::string body =
      loc("loc_qyrn_feedback_email_content", "猎人大大的问题：\n\n\n希望得到的改进：\n\n\n\n\n\n")
          .toStdString();
  Dizezo::sendEmail(subject, body, attachments).then(qApp, [](bool sent) {
    if (sent) return;
    const std::string mailbox(build_settings::feedbackMailbox);
    ShellUi::current().showNotify(
        loc("loc_common_cannot_send_email", "无法启动邮件客户端!"),
        loc("loc_common_cannot_send_email_content",
            "您也可以使用其他邮件客户端发送邮件至\n%s\n这边会尽快回复您的~", {mailbox}));
  });
}

}  // namespace drawer_ops
