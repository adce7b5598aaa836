// The three small dialogs the account dialog asks and tells the user through. The interface
// shows them over the account dialog; tests answer them directly.
#pragma once

#include <QtCore/QFuture>
#include <QtCore/QString>

// Which answer of a question has the keyboard focus when it opens (Enter gives it): OK, or cancel
// for a question whose OK ends or destroys something (signing out).
enum class ChoiceFocus { ok, cancel };

class AccountDialogs {
 public:
  virtual ~AccountDialogs() = default;
  // A yes/no question over an HTML text: true only when the user pressed OK.
  virtual QFuture<bool> showChoiceDialog(const QString& html, ChoiceFocus focus) = 0;
  // An HTML notice with one button; completes once it has closed, however it closed.
  virtual QFuture<void> showNotifyDialog(const QString& html) = 0;
  // The deletion confirmation (AccountDeletion): true only when the service deleted the account.
  virtual QFuture<bool> showDialogDeleteAccount() = 0;
};
