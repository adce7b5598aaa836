/*
 * Opens an address with a configured opener program, run through helper_process, or with
 * QDesktopServices when the opener is empty. findOpener gives xdg-open's path on Unix other than
 * macOS and an empty string elsewhere.
 */
#include "ui/shell/desktop_url_launcher.h"

#include <QtCore/QStandardPaths>
#include <QtGui/QDesktopServices>

#include "base/sdk/platform/helper_process.h"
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
  // The process lives until the opener ends (a browser it started may keep it a while).
  const std::string address = url.toString(QUrl::FullyEncoded).toStdString();
  helper_process::run(
      opener_, {QString::fromStdString(address)}, [address](const helper_process::Outcome& outcome) {
        if (outcome.ok()) return;
        // If the opener never started, its start error is logged; if it ran and failed, its exit
        // code and last printed line are logged.
        if (!outcome.started) {
          Dizezo::log().warning("Could not open " + address + " in a browser: " + outcome.error);
          return;
        }
        Dizezo::log().warning("Could not open " + address + " in a browser (exit " +
                              std::to_string(outcome.exitCode) + "): " + outcome.lastLine);
      });
}
