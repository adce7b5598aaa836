// The platform's share sheet: offers one file, with a subject line, to other applications. It
// returns at once and reports nothing back; the file stays where it is.
//
// The desktop has no share sheet, so the installed one puts the picture on the clipboard (as a
// picture and as the file's address), opens the file's folder and says where the file is. Tests
// install a recording one.
#pragma once

#include <QtCore/QString>

#include <memory>

class ShareSheet {
 public:
  virtual ~ShareSheet() = default;
  virtual void shareFile(const QString& path, const QString& subject) = 0;

  // The desktop share sheet unless another is installed.
  static ShareSheet& current();
  // Replaces the share sheet; null restores the desktop one.
  static void install(std::shared_ptr<ShareSheet> sheet);
};

class DesktopShareSheet : public ShareSheet {
 public:
  void shareFile(const QString& path, const QString& subject) override;
};
