/*
 * Keeps the dialog's page, tab, eye and shake flags, decides which field messages show, and emits
 * done at most once. The service flows drive it through validate, setLoading, setStatus, finish
 * and remember. A remembered account is split in two: the e-mail goes in Dizezo::accountInfo, and
 * the password goes in the credential store under passwordKey of that e-mail. The constructor
 * reads both back to prefill the sign-in fields.
 */
#include "domain/account/login_page_model.h"

#include <QtCore/QDateTime>
#include <QtCore/QLocale>

#include <cmath>

#include "base/sdk/core/credential_store.h"
#include "base/sdk/service/dizezo.h"
#include "domain/account/account_validators.h"

LoginPageModel::LoginPageModel(LoginPageStatus status, std::shared_ptr<AccountDialogs> dialogs,
                               QObject* parent)
    : QObject(parent), dialogs_(std::move(dialogs)), status_(status) {
  // Every password field starts hidden. shakes_ and checked_ are zero-initialised by their member
  // initialisers.
  obscured_.fill(true);
  // Starts an asynchronous read, so the sign-in fields may fill in after the view was first built.
  prefillRemembered();
}

bool LoginPageModel::rememberAccount() const {
  // The flag lives in Dizezo, not in the model. toggleRemember flips it.
  return Dizezo::rememberAccount;
}

std::optional<QString> LoginPageModel::fieldError(Field field) const {
  switch (field) {
    case Field::loginEmail:
    case Field::signupEmail:
    case Field::recoveryEmail:
      return AccountValidators::emailAddress(text(field));
    case Field::loginPassword:
    case Field::modifyOld:
      return AccountValidators::loginPassword(text(field));
    case Field::signupName:
      return AccountValidators::nickName(text(field));
    case Field::signupPassword:
    case Field::modify:
      return AccountValidators::signUpPassword(text(field));
    case Field::signupConfirm:
      // Compared against the current password text, so editing the password also changes this
      // field's message.
      return AccountValidators::secondPassword(text(field), text(Field::signupPassword));
    case Field::modifyConfirm:
      return AccountValidators::secondPassword(text(field), text(Field::modify));
  }
  // Reached only for a value outside the enumeration, since each listed field returns inside the
  // switch.
  return std::nullopt;
}

std::optional<QString> LoginPageModel::shownError(Field field) const {
  // validate sets checked_ for every field of a submitted form and nothing clears it. From then on
  // the message follows the text at each rebuild.
  if (!checked_[static_cast<int>(field)]) return std::nullopt;
  return fieldError(field);
}

bool LoginPageModel::hasBack() const {
  return status_ == LoginPageStatus::Recovery || status_ == LoginPageStatus::Reset ||
         status_ == LoginPageStatus::BindEmail;
}

void LoginPageModel::setText(Field field, const QString& text) {
  texts_[static_cast<int>(field)] = text;
}

void LoginPageModel::setTabIndex(int index) {
  // Only 0 and 1 are accepted. The same index, or one out of range, changes nothing and emits
  // nothing.
  if (index == tabIndex_ || index < 0 || index > 1) return;
  tabIndex_ = index;
  Q_EMIT changed();
}

void LoginPageModel::toggle(Eye eye) {
  bool& flag = obscured_[static_cast<int>(eye)];
  flag = !flag;
  Q_EMIT changed();
}

void LoginPageModel::shakeEnded(Shake shake) {
  shakes_[static_cast<int>(shake)] = false;
}

void LoginPageModel::back() {
  // Ignored while busy, so the page stays as it is until the busy flag clears.
  if (loading_) return;
  if (status_ == LoginPageStatus::Recovery) {
    setStatus(LoginPageStatus::Login);
  } else if (status_ == LoginPageStatus::Reset || status_ == LoginPageStatus::BindEmail) {
    setStatus(LoginPageStatus::Online);
  }
}

void LoginPageModel::close() {
  if (loading_) return;
  finish(DialogAction::cancel);
}

void LoginPageModel::forgotPassword() {
  setStatus(LoginPageStatus::Recovery);
}

void LoginPageModel::openBindEmail() {
  setStatus(LoginPageStatus::BindEmail);
}

void LoginPageModel::openReset() {
  setStatus(LoginPageStatus::Reset);
}

QString LoginPageModel::creationDate(std::int64_t createTimeNs) {
  // Example: 1700000000123456789 ns × 1e-6 ≈ 1700000000123.46 ms, which floors to 1700000000123.
  const double ms = std::floor(static_cast<double>(createTimeNs) * 1e-6);
  const QDateTime time = QDateTime::fromMSecsSinceEpoch(static_cast<qint64>(ms), Qt::LocalTime);
  // A fixed English locale keeps the digits and separators independent of the device language. The
  // date itself follows the local time zone.
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(time, "yyyy-MM-dd");
}

bool LoginPageModel::validate(Form form, Shake shake) {
  // Marks every field as checked and runs every validator, even after one has failed, because
  // valid is the right operand. So all of a form's messages show at once.
  auto ok = [this](std::initializer_list<Field> fields) {
    bool valid = true;
    for (const Field f : fields) {
      checked_[static_cast<int>(f)] = true;
      valid = !fieldError(f) && valid;
    }
    return valid;
  };
  bool valid = false;
  switch (form) {
    case Form::login:
      valid = ok({Field::loginEmail, Field::loginPassword});
      break;
    case Form::signup:
      valid = ok({Field::signupName, Field::signupEmail, Field::signupPassword, Field::signupConfirm});
      break;
    case Form::bindEmail:
      // Binding reuses the sign-up e-mail, password and confirmation fields, but not the nickname.
      valid = ok({Field::signupEmail, Field::signupPassword, Field::signupConfirm});
      break;
    case Form::recovery:
      valid = ok({Field::recoveryEmail});
      break;
    case Form::modify:
      valid = ok({Field::modifyOld, Field::modify, Field::modifyConfirm});
      break;
  }
  // Nothing is emitted on success, so the new checked_ flags reach the view with the caller's next
  // change.
  if (!valid) {
    shakes_[static_cast<int>(shake)] = true;
    Q_EMIT changed();
  }
  return valid;
}

void LoginPageModel::setLoading(bool loading) {
  loading_ = loading;
  Q_EMIT changed();
}

void LoginPageModel::setStatus(LoginPageStatus status) {
  status_ = status;
  Q_EMIT changed();
}

void LoginPageModel::finish(DialogAction action) {
  // Guards the single done emission. Later replies test finished_, and a second close or finish
  // does nothing.
  if (finished_) return;
  finished_ = true;
  // Cleared without emitting changed.
  loading_ = false;
  Q_EMIT done(DialogResult(action));
}

void LoginPageModel::remember(std::optional<std::pair<QString, QString>> account) {
  CredentialStore& store = Dizezo::credentials();
  // The previous e-mail is read before accountInfo is overwritten, so its stored password can
  // still be removed.
  const std::optional<std::string> previous =
      Dizezo::accountInfo.empty() ? std::nullopt : std::optional<std::string>(Dizezo::accountInfo.front());
  if (account) {
    const std::string email = account->first.toStdString();
    // A different e-mail removes the old address's password, while the same e-mail simply
    // overwrites it. The store callbacks ignore the outcome.
    if (previous && *previous != email) store.remove(Dizezo::passwordKey(*previous), [](bool) {});
    Dizezo::accountInfo = {email};
    store.write(Dizezo::passwordKey(email), account->second.toStdString(), [](bool) {});
  } else {
    Dizezo::accountInfo.clear();
    if (previous) store.remove(Dizezo::passwordKey(*previous), [](bool) {});
  }
  // Runs in both branches, after the store operations have been started; those operations complete
  // asynchronously.
  Dizezo::savePrefs();
}

void LoginPageModel::prefillRemembered() {
  // Needs exactly one remembered e-mail. An empty or longer list prefills nothing.
  if (!Dizezo::rememberAccount || Dizezo::accountInfo.size() != 1) return;
  const QString email = QString::fromStdString(Dizezo::accountInfo.front());
  Dizezo::credentials().read(
      Dizezo::passwordKey(Dizezo::accountInfo.front()),
      [guard = QPointer<LoginPageModel>(this), email](std::optional<std::string> password) {
        // Both or neither; nothing typed meanwhile is overwritten.
        if (!guard || !password) return;
        if (!guard->text(Field::loginEmail).isEmpty() || !guard->text(Field::loginPassword).isEmpty()) return;
        guard->setText(Field::loginEmail, email);
        guard->setText(Field::loginPassword, QString::fromStdString(*password));
        Q_EMIT guard->changed();
      });
}

#include "moc_login_page_model.cpp"
