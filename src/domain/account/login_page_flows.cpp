// The submit flows of the account dialog's pages: validate, ask, call the service under the busy
// flag, tell, and move to the next page or finish.
#include "base/sdk/service/dizezo.h"
#include "domain/account/account_dialogs.h"
#include "domain/account/account_texts.h"
#include "domain/account/future_guard.h"
#include "domain/account/login_page_model.h"

using account_futures::whenDone;
using account_futures::whenReady;

namespace {

std::string utf8(const QString& text) {
  return text.toStdString();
}

// The outside account's identifier: none where the platform has no such sign-in.
QFuture<std::optional<ResponseLogin>> signInOutside(TavChannel channel) {
  switch (channel) {
    case TavChannel::Weixin:
      return Dizezo::loginAccountWechat();
    case TavChannel::Facebook:
      return Dizezo::loginAccountFacebook();
    case TavChannel::Apple:
      return Dizezo::loginAccountApple();
    default:
      return QtFuture::makeReadyFuture(std::optional<ResponseLogin>());
  }
}

QFuture<bool> bindOutside(TavChannel channel, const std::string& uuid) {
  switch (channel) {
    case TavChannel::Weixin:
      return Dizezo::bindAccountWechat(uuid);
    case TavChannel::Facebook:
      return Dizezo::bindAccountFacebook(uuid);
    case TavChannel::Apple:
      return Dizezo::bindAccountApple(uuid);
    default:
      return QtFuture::makeReadyFuture(false);
  }
}

}  // namespace

void LoginPageModel::toggleRemember() {
  Dizezo::rememberAccount = !Dizezo::rememberAccount;
  if (Dizezo::rememberAccount) {
    remember(std::pair{text(Field::loginEmail), text(Field::loginPassword)});
  } else {
    remember(std::nullopt);
  }
  Q_EMIT changed();
}

void LoginPageModel::submitSignIn() {
  if (loading_) return;  // one request at a time, whatever key or button asks again
  if (!validate(Form::login, Shake::login)) return;
  shakes_[static_cast<int>(Shake::login)] = false;
  setLoading(true);
  // What was typed is remembered before the service answers, whatever it answers.
  if (Dizezo::rememberAccount) remember(std::pair{text(Field::loginEmail), text(Field::loginPassword)});
  whenReady(Dizezo::loginAccountEmail(utf8(text(Field::loginEmail)), utf8(text(Field::loginPassword))), this,
            [this](std::optional<ResponseLogin> login) {
              if (finished_) return;
              setLoading(false);
              if (login) finish(DialogAction::ok);
            });
}

void LoginPageModel::submitSignUp() {
  if (loading_) return;
  if (!validate(Form::signup, Shake::signup)) return;
  // The dialog stays on the sign-up tab: the address is verified by mail first.
  confirmThenVerify(
      [this] {
        return Dizezo::signUpAccountEmail(utf8(text(Field::signupEmail)), utf8(text(Field::signupPassword)),
                                          utf8(text(Field::signupName)));
      },
      {});
}

void LoginPageModel::bindThirdParty(TavChannel channel) {
  // No busy overlay while the outside sign-in runs: it may never answer (an authorisation that
  // completes in another program).
  whenReady(signInOutside(channel), this, [this, channel](std::optional<ResponseLogin> login) {
    if (!login || finished_) return;
    if (login->uuid.empty()) {
      // Bound to another account already: the service has ended this sign-in.
      Dizezo::logoutAccount();
      dialogs_->showNotifyDialog(AccountTexts::bindErrorRepeat());
      return;
    }
    whenReady(dialogs_->showChoiceDialog(AccountTexts::thirdPartyBindConfirm(), ChoiceFocus::ok), this,
              [this, channel, uuid = login->uuid](bool confirmed) {
                if (!confirmed || finished_) return;
                setLoading(true);
                whenReady(bindOutside(channel, uuid), this, [this](bool bound) {
                  if (finished_) return;
                  if (!bound) return setLoading(false);
                  whenReady(Dizezo::fetchUserInfo(), this, [this](std::optional<UserBaseInfo>) {
                    if (!finished_) setLoading(false);
                  });
                });
              });
  });
}

void LoginPageModel::deleteAccount() {
  whenReady(dialogs_->showDialogDeleteAccount(), this, [this](bool deleted) {
    if (!deleted || finished_) return;
    Dizezo::logoutAccount();
    finish(DialogAction::ok);
  });
}

void LoginPageModel::logout() {
  whenReady(dialogs_->showChoiceDialog(AccountTexts::logoutConfirm(), ChoiceFocus::cancel), this,
            [this](bool confirmed) {
              if (!confirmed || finished_) return;
              Dizezo::logoutAccount();
              finish(DialogAction::ok);
            });
}

void LoginPageModel::submitBindEmail() {
  if (loading_) return;
  if (!validate(Form::bindEmail, Shake::signup)) return;
  confirmThenVerify(
      [this] {
        return Dizezo::bindAccountEmail(utf8(text(Field::signupEmail)), utf8(text(Field::signupPassword)));
      },
      [this] { setStatus(LoginPageStatus::Online); });
}

void LoginPageModel::confirmThenVerify(std::function<QFuture<bool>()> call,
                                       std::function<void()> afterNotice) {
  shakes_[static_cast<int>(Shake::signup)] = false;
  whenReady(dialogs_->showChoiceDialog(AccountTexts::emailConfirm(text(Field::signupEmail)), ChoiceFocus::ok),
            this, [this, call = std::move(call), afterNotice = std::move(afterNotice)](bool confirmed) {
              if (!confirmed || finished_) return;
              setLoading(true);
              whenReady(call(), this, [this, afterNotice](bool ok) {
                if (finished_) return;
                setLoading(false);
                if (!ok) return;
                const QFuture<void> notice = dialogs_->showNotifyDialog(AccountTexts::emailValidationSent());
                if (!afterNotice) return;
                whenDone(notice, this, [this, afterNotice] {
                  if (!finished_) afterNotice();
                });
              });
            });
}

void LoginPageModel::refreshBinding() {
  whenReady(dialogs_->showChoiceDialog(AccountTexts::bindEmailRefreshWarning(), ChoiceFocus::ok), this,
            [this](bool confirmed) {
              if (!confirmed || finished_) return;
              setLoading(true);
              whenReady(Dizezo::fetchUserInfo(), this, [this](std::optional<UserBaseInfo>) {
                if (finished_) return;
                loading_ = false;
                setStatus(LoginPageStatus::Online);  // whatever the fetch gave
              });
            });
}

void LoginPageModel::submitModify() {
  if (loading_) return;
  if (!validate(Form::modify, Shake::modify)) return;
  setLoading(true);
  whenReady(Dizezo::modifyPassword(utf8(text(Field::modifyOld)), utf8(text(Field::modify))), this,
            [this](bool ok) {
              if (finished_) return;
              setLoading(false);
              if (!ok) return;
              // The notice announces a sign-out that the service makes by refusing the old token; the
              // stored sign-in is left as it is here.
              whenDone(dialogs_->showNotifyDialog(AccountTexts::modifyPasswordSucceed()), this,
                       [this] { finish(DialogAction::ok); });
            });
}

void LoginPageModel::submitRecovery() {
  if (loading_) return;
  if (!validate(Form::recovery, Shake::recovery)) return;
  setLoading(true);
  whenReady(Dizezo::forgetPassword(utf8(text(Field::recoveryEmail))), this, [this](bool ok) {
    if (finished_) return;
    loading_ = false;
    setStatus(LoginPageStatus::Login);  // either way
    if (ok) dialogs_->showNotifyDialog(AccountTexts::resetPasswordSent());
  });
}
