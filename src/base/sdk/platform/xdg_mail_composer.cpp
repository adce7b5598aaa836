#include "base/sdk/platform/xdg_mail_composer.h"

#include <QtCore/QProcess>
#include <QtCore/QStringList>

#include <memory>

XdgMailComposer::XdgMailComposer(std::string program) : program_(std::move(program)) {}

std::vector<std::string> XdgMailComposer::arguments(const MailDraft& draft) {
  std::vector<std::string> args = {"--subject", draft.subject, "--body", draft.body};
  for (const auto& file : draft.attachments) {
    args.push_back("--attach");
    args.push_back(file);
  }
  for (const auto& to : draft.recipients) args.push_back(to);
  return args;
}

void XdgMailComposer::compose(const MailDraft& draft, Done done) {
  QStringList args;
  for (const auto& a : arguments(draft)) args << QString::fromStdString(a);

  auto* process = new QProcess();
  // Both signals can arrive for one run (a crash reports an error and then finishes); the mail
  // is answered once.
  auto answer = std::make_shared<Done>(std::move(done));
  auto reply = [answer, process](std::optional<std::string> error) {
    if (!*answer) return;
    auto d = std::move(*answer);
    *answer = nullptr;
    process->deleteLater();
    d(std::move(error));
  };
  QObject::connect(process, &QProcess::errorOccurred, process, [process, reply](QProcess::ProcessError e) {
    // A crash or time-out is followed by finished(); only a failed start ends here.
    if (e == QProcess::FailedToStart)
      reply("the mail composer could not be started: " + process->errorString().toStdString());
  });
  QObject::connect(process, &QProcess::finished, process,
                   [process, reply](int exitCode, QProcess::ExitStatus status) {
                     if (status != QProcess::NormalExit) {
                       return reply("the mail composer stopped: " + process->errorString().toStdString());
                     }
                     if (exitCode != 0) {
                       return reply("the mail composer exited with status " + std::to_string(exitCode));
                     }
                     reply(std::nullopt);
                   });
  process->setProcessChannelMode(QProcess::ForwardedChannels);
  process->start(QString::fromStdString(program_), args);
}
