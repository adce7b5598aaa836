// The account dialog's three small dialogs: a yes/no question over an HTML text, an HTML notice,
// and the account-deletion confirmation, in which the user types a fixed word before the account
// is deleted on the service.
//
// Each shows over the window of its context as an overlay entry (no nested event loop) and
// completes its future once it has closed. A tap outside the panel, the back action or a close
// without a result counts as cancel.
#pragma once

#include <QtCore/QFuture>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QWidget>

#include <memory>

#include "domain/account/account_dialogs.h"

class AccountDeletion;
class QLineEdit;

namespace account_dialogs {

// True only when the user pressed OK. The text takes the height it needs and scrolls only in a
// window too low for it; the buttons stay visible.
QFuture<bool> showChoiceDialog(QWidget* context, const QString& html, ChoiceFocus focus = ChoiceFocus::ok);
// The question's panel: the text over cancel and OK, which call `closeWith` with 0 and 1; the
// button `focus` names takes the focus when it is shown.
QWidget* buildChoicePanel(const QString& html, std::function<void(int action)> closeWith,
                          ChoiceFocus focus = ChoiceFocus::ok);
QFuture<void> showNotifyDialog(QWidget* context, const QString& html);
// True only when the service deleted the account while the dialog was open.
QFuture<bool> showDialogDeleteAccount(QWidget* context);

// The deletion confirmation's view over `deletion` (the sample shows it without a route).
class ServiceDialogFrame;
ServiceDialogFrame* buildDeleteAccountFrame(std::shared_ptr<AccountDeletion> deletion);

// The panel of a dialog over the route: a tap outside it runs `onOutside`.
class ServiceDialogFrame : public QWidget {
  Q_OBJECT

 public:
  ServiceDialogFrame(QWidget* panel, std::function<void()> onOutside, QWidget* parent = nullptr);
  QWidget* panel() const { return panel_; }

 protected:
  void resizeEvent(QResizeEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  QWidget* panel_;
  std::function<void()> onOutside_;
  bool pressedOutside_ = false;
};

}  // namespace account_dialogs

// The dialogs above, shown over `context`'s window.
class WidgetAccountDialogs : public AccountDialogs {
 public:
  explicit WidgetAccountDialogs(QWidget* context) : context_(context) {}
  QFuture<bool> showChoiceDialog(const QString& html, ChoiceFocus focus) override;
  QFuture<void> showNotifyDialog(const QString& html) override;
  QFuture<bool> showDialogDeleteAccount() override;

 private:
  QPointer<QWidget> context_;
};
