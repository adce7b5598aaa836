// The platform's URL launcher, behind an interface so tests can record what would be opened.
#pragma once

#include <QtCore/QUrl>

#include <memory>

class UrlLauncher {
 public:
  virtual ~UrlLauncher() = default;
  // Whether the platform has something that opens the address.
  virtual bool canLaunch(const QUrl& url) = 0;
  virtual void launch(const QUrl& url) = 0;

  // The desktop's launcher (QDesktopServices) unless another is installed.
  static UrlLauncher& current();
  static void install(std::shared_ptr<UrlLauncher> launcher);
};
