// The account dialog's state and what its controls do, without a display.
//
// It owns what the dialog keeps while open: the page (status), the field texts, the password
// visibility flags, the shake flags of the submit buttons, the busy flag and the tab. The view
// shows it and rebuilds on `changed`; every control calls one member here. Service calls and the
// small dialogs (AccountDialogs) are awaited without a nested event loop; a reply that arrives
// after the dialog finished changes nothing here. Interface thread only.
#pragma once

#include <QtCore/QObject>
#include <QtCore/QString>

#include <QtCore/QFuture>

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "base/sdk/core/dialog_result.h"
#include "base/sdk/service/tav_channel.h"
#include "domain/account/login_page_status.h"

class AccountDialogs;

class LoginPageModel : public QObject {
  Q_OBJECT

 public:
  // The text fields. The sign-up and bind pages share the e-mail, password and confirmation.
  enum class Field {
    loginEmail,
    loginPassword,
    signupName,
    signupEmail,
    signupPassword,
    signupConfirm,
    recoveryEmail,
    modifyOld,
    modify,
    modifyConfirm,
  };
  static constexpr int kFieldCount = 10;
  // The password-visibility toggles.
  enum class Eye { login, signup, signupConfirm, modify, modifyConfirm, modifyOld };
  static constexpr int kEyeCount = 6;
  // The shaking submit buttons (the bind page's button shakes with sign-up's flag).
  enum class Shake { login, signup, recovery, modify };
  static constexpr int kShakeCount = 4;

  LoginPageModel(LoginPageStatus status, std::shared_ptr<AccountDialogs> dialogs, QObject* parent = nullptr);

  // --- What the view shows -------------------------------------------------------------------
  LoginPageStatus status() const { return status_; }
  const QString& text(Field field) const { return texts_[static_cast<int>(field)]; }
  bool obscured(Eye eye) const { return obscured_[static_cast<int>(eye)]; }
  bool shaking(Shake shake) const { return shakes_[static_cast<int>(shake)]; }
  bool loading() const { return loading_; }
  // 0 sign-in, 1 sign-up; kept across page changes.
  int tabIndex() const { return tabIndex_; }
  bool rememberAccount() const;
  // The field's validator over its current text.
  std::optional<QString> fieldError(Field field) const;
  // The message shown under the field: none until a submit of its form was tried (a form the
  // user has not sent yet has nothing wrong with it), then the validator over the text as it is.
  std::optional<QString> shownError(Field field) const;
  // The back button shows on these pages only.
  bool hasBack() const;
  bool finished() const { return finished_; }

  // --- What the controls do -------------------------------------------------------------------
  // Typing: no rebuild.
  void setText(Field field, const QString& text);
  void setTabIndex(int index);
  void toggle(Eye eye);
  // The shake ended: the flag clears without a rebuild.
  void shakeEnded(Shake shake);
  void back();
  // Close button: finishes with cancel.
  void close();

  void toggleRemember();
  void submitSignIn();
  void forgotPassword();
  void submitSignUp();

  // Account information.
  void openBindEmail();
  void openReset();
  void bindThirdParty(TavChannel channel);
  void deleteAccount();
  void logout();

  void submitBindEmail();
  void refreshBinding();
  void submitModify();
  void submitRecovery();

  // "yyyy-MM-dd" in local time of a creation time in nanoseconds since the epoch (milliseconds =
  // floor(ns × 10⁻⁶) in double precision, as the service's clients compute it).
  static QString creationDate(std::int64_t createTimeNs);

 Q_SIGNALS:
  // The view rebuilds.
  void changed();
  // The dialog closes with this result; emitted once.
  void done(const DialogResult& result);

 private:
  enum class Form { login, signup, bindEmail, recovery, modify };
  // Validates a form; false (with its shake flag set and a rebuild) when a field objects.
  bool validate(Form form, Shake shake);
  void setLoading(bool loading);
  void setStatus(LoginPageStatus status);
  void finish(DialogAction action);
  // Writes the remembered account (e-mail in the preferences, password in the credential store)
  // or forgets it, and starts the save.
  void remember(std::optional<std::pair<QString, QString>> account);
  void prefillRemembered();
  // Sign-up and e-mail binding: asks to confirm the typed address, runs `call` under the busy
  // flag and, when it succeeded, shows the verification notice, then runs `afterNotice` (if any)
  // once the notice has closed.
  void confirmThenVerify(std::function<QFuture<bool>()> call, std::function<void()> afterNotice);

  std::shared_ptr<AccountDialogs> dialogs_;
  LoginPageStatus status_;
  std::array<QString, kFieldCount> texts_;
  std::array<bool, kEyeCount> obscured_;
  std::array<bool, kShakeCount> shakes_{};
  // The fields whose form a submit has checked: their messages show from then on.
  std::array<bool, kFieldCount> checked_{};
  bool loading_ = false;
  int tabIndex_ = 0;
  bool finished_ = false;
};
