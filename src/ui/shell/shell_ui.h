// The notices the shell itself shows: toasts and the one-button notification dialog.
//
// The dialog and toast layer installs the real ones; until then a plain notice on the overlay
// layer serves. Tests install a recorder.
#pragma once

#include <QtCore/QString>
#include <QtGui/QColor>

#include <functional>
#include <memory>
#include <optional>

class ShellUi {
 public:
  virtual ~ShellUi() = default;
  // A short toast; without a colour the toast layer's default.
  virtual void showWarning(const QString& text, std::optional<QColor> color) = 0;
  // A dialog with the title, the plain message and only a confirming button.
  virtual void showNotify(const QString& title, const QString& message) = 0;
  // A dialog with a cancelling and a confirming button; `done` gets 1 for confirm, 0 otherwise.
  // `html`: the message is an HTML fragment.
  virtual void showConfirm(const QString& title, const QString& message, bool html,
                           std::function<void(int action)> done) = 0;

  static ShellUi& current();
  static void install(std::shared_ptr<ShellUi> ui);
};
