// The platform's file choosers (open and save), behind an interface so tests can answer them.
#pragma once

#include <QtCore/QFuture>
#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <string>

class FilePicker {
 public:
  virtual ~FilePicker() = default;
  // Lets the user choose one file with one of the extensions ("png", "jpg"), opening in `folder`
  // (the working folder when empty); completes on the interface thread with its path, or none
  // when the user cancels. Never blocks.
  virtual QFuture<std::optional<std::string>> pickFile(const QStringList& extensions,
                                                       const QString& folder) = 0;
  // Lets the user choose where to save a file of that extension ("png"), opening in the folder of
  // `suggested` with its file name filled in; completes on the interface thread with the chosen
  // path (a file there already having been confirmed for replacing), or none when the user
  // cancels. Never blocks; writes nothing.
  virtual QFuture<std::optional<std::string>> pickSavePath(const QString& suggested,
                                                           const QString& extension) = 0;

  // Qt's file dialogs unless another is installed. The call returns at once, but the dialog is
  // modal over the whole program, and only one is open at a time: a request while one is open
  // brings that one to the front and completes with none.
  static FilePicker& current();
  static void install(std::shared_ptr<FilePicker> picker);
};
