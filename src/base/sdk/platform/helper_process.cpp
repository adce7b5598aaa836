/*
 * Starts a QProcess with both output channels merged and records the last non-empty line it
 * prints. Either its finished signal or a failed start becomes one Outcome for the caller. The
 * process has no parent and is deleted later from reply, and a shared flag makes a second signal
 * for the same run do nothing.
 */
#include "base/sdk/platform/helper_process.h"

#include <QtCore/QProcess>

#include <memory>

namespace helper_process {

void run(const QString& program, const QStringList& arguments, std::function<void(const Outcome&)> done) {
  auto* process = new QProcess();
  process->setProcessChannelMode(QProcess::MergedChannels);
  auto lastLine = std::make_shared<QString>();
  // Splits on newlines and trims each piece, so blank lines are skipped and the last non-empty one
  // survives. fromLocal8Bit reads the bytes in the system's local encoding.
  const auto keep = [lastLine](const QByteArray& bytes) {
    for (const QByteArray& raw : bytes.split('\n')) {
      const QString line = QString::fromLocal8Bit(raw).trimmed();
      if (!line.isEmpty()) *lastLine = line;
    }
  };
  // Both signals can come for one run (a crash reports an error, then finishes): one answer.
  auto replied = std::make_shared<bool>(false);
  auto answer = std::make_shared<std::function<void(const Outcome&)>>(std::move(done));
  const auto reply = [process, replied, answer](const Outcome& outcome) {
    if (*replied) return;
    *replied = true;
    // deleteLater lets the signal handler that called reply finish before the process is
    // destroyed.
    process->deleteLater();
    if (*answer) (*answer)(outcome);
  };
  // Only whole lines are taken here, and a last line without a newline is read by readAll in the
  // finished handler.
  QObject::connect(process, &QProcess::readyRead, process, [process, keep] {
    while (process->canReadLine()) keep(process->readLine());
  });
  // The process is the context object, so these handlers are disconnected when deleteLater
  // destroys it.
  QObject::connect(process, &QProcess::finished, process,
                   [process, keep, lastLine, reply](int code, QProcess::ExitStatus status) {
                     keep(process->readAll());
                     Outcome outcome;
                     outcome.normalExit = status == QProcess::NormalExit;
                     outcome.exitCode = code;
                     if (!outcome.normalExit) outcome.error = process->errorString().toStdString();
                     outcome.lastLine = lastLine->toStdString();
                     reply(outcome);
                   });
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, reply](QProcess::ProcessError error) {
                     // A crash or time-out is followed by finished(); only a failed start ends here.
                     if (error != QProcess::FailedToStart) return;
                     Outcome outcome;
                     outcome.started = false;
                     outcome.error = process->errorString().toStdString();
                     reply(outcome);
                   });
  process->start(program, arguments);
}

}  // namespace helper_process
