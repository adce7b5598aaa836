#include "ui/shell/desktop_url_launcher.h"

#include <QtCore/QProcess>
#include <QtCore/QStandardPaths>
#include <QtGui/QDesktopServices>

#include <memory>

#include "base/sdk/service/dizezo.h"

DesktopUrlLauncher::DesktopUrlLauncher(QString opener) : opener_(std::move(opener)) {}

QString DesktopUrlLauncher::findOpener() {
#if defined(Q_OS_UNIX) && !defined(Q_OS_MACOS)
  return QStandardPaths::findExecutable("xdg-open");
#else
  return {};
#endif
}

void DesktopUrlLauncher::launch(const QUrl& url) {
  if (opener_.isEmpty()) {
    QDesktopServices::openUrl(url);
    return;
  }
  // The process lives until the opener ends (a browser it started may keep it a while); only its
  // last line of output is kept, for the warning.
  auto* process = new QProcess();
  auto lastLine = std::make_shared<QString>();
  process->setProcessChannelMode(QProcess::MergedChannels);
  QObject::connect(process, &QProcess::readyRead, process, [process, lastLine] {
    while (process->canReadLine()) {
      const QString line = QString::fromLocal8Bit(process->readLine()).trimmed();
      if (!line.isEmpty()) *lastLine = line;
    }
  });
  const std::string address = url.toString(QUrl::FullyEncoded).toStdString();
  QObject::connect(process, &QProcess::finished, process,
                   [process, lastLine, address](int code, QProcess::ExitStatus status) {
                     const QString rest = QString::fromLocal8Bit(process->readAll()).trimmed();
                     if (!rest.isEmpty()) *lastLine = rest.section('\n', -1).trimmed();
                     if (status != QProcess::NormalExit || code != 0) {
                       Dizezo::log().warning("Could not open " + address + " in a browser (exit " +
                                             std::to_string(code) + "): " + lastLine->toStdString());
                     }
                     process->deleteLater();
                   });
  QObject::connect(process, &QProcess::errorOccurred, process,
                   [process, address](QProcess::ProcessError error) {
                     if (error != QProcess::FailedToStart) return;
                     Dizezo::log().warning("Could not open " + address +
                                           " in a browser: " + process->errorString().toStdString());
                     process->deleteLater();
                   });
  process->start(opener_, {QString::fromStdString(address)});
}
