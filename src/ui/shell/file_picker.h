// The platform's file chooser, behind an interface so tests can answer it.
#pragma once

#include <QtCore/QFuture>
#include <QtCore/QStringList>

#include <memory>
#include <optional>
#include <string>

class FilePicker {
 public:
  virtual ~FilePicker() = default;
  // Lets the user choose one file with one of the extensions ("png", "jpg"); completes on the
  // interface thread with its path, or none when the user cancels. Never blocks.
  virtual QFuture<std::optional<std::string>> pickFile(const QStringList& extensions) = 0;

  // A non-blocking QFileDialog unless another is installed.
  static FilePicker& current();
  static void install(std::shared_ptr<FilePicker> picker);
};
