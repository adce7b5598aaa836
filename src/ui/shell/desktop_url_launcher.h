// The desktop's URL launcher. On a desktop with an opener program (xdg-open) the launcher runs it
// itself and keeps what it prints: the opener tries one browser after another and reports every
// one it cannot find on standard error, which would reach the terminal line by line at every
// tap. A failed open leaves one warning with the opener's last line instead.
#pragma once

#include <QtCore/QString>

#include "ui/shell/url_launcher.h"

class DesktopUrlLauncher : public UrlLauncher {
 public:
  // `opener` is run with the address as its only argument; empty, the platform's own launcher
  // (QDesktopServices) opens it.
  explicit DesktopUrlLauncher(QString opener);
  // The desktop's opener program where one is installed.
  static QString findOpener();

  bool canLaunch(const QUrl& url) override { return url.isValid(); }
  void launch(const QUrl& url) override;

 private:
  QString opener_;
};
