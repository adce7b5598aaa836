// The platform's share sheet: offers one file, with a subject line, to other applications. It
// returns at once and reports nothing back. The file is handed over: the sheet removes it once the
// share has ended, so a share leaves nothing in the temporary folder it was written to.
//
// The desktop has no share sheet. The installed one copies the picture to the clipboard and lets
// the user save a copy through a save dialog that opens in the user's pictures folder with the
// file's name; a toast says where the copy went, and the folder is remembered as the one a build's
// picture is imported from next. The share ends when the dialog is answered (saved, cancelled or
// failed): the file goes then, unless the user saved it over itself.
// Tests install a recording one, or answer the save dialog through the file picker seam.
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

  // Where the save dialog opens for `path`: its file name in defaultFolder.
  static QString suggestedSavePath(const QString& path);
  // The user's pictures folder, or the documents or home folder when that folder is missing.
  static QString defaultFolder();

  // Where the import of a build's picture opens its file dialog: the folder of the picture last
  // imported or of the card last saved here, while it exists (a preference, kept across runs),
  // else defaultFolder.
  static QString pictureFolder();
  // Remembers the folder holding the file `path` for pictureFolder.
  static void rememberPictureFolder(const QString& path);
};
