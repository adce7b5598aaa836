// Samples of the account dialog for the snapshot tool: over the program's background picture,
// with fixed content and no service.
#include "features/pages/account/account_samples.h"

#include <QtGui/QPainter>
#include <QtWidgets/QLineEdit>

#include <memory>

#include "base/sdk/service/dizezo.h"
#include "domain/account/account_deletion.h"
#include "domain/account/account_dialogs.h"
#include "domain/account/account_texts.h"
#include "features/pages/account/account_form_field.h"
#include "features/pages/account/account_service_dialogs.h"
#include "features/pages/account/frosted_backdrop.h"
#include "features/pages/account/login_page.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/ui_samples.h"

namespace {

// Asks nothing: the samples never submit.
class SampleAccountDialogs : public AccountDialogs {
 public:
  // Each override answers at once with a finished future: false for the question and the deletion,
  // no value for the notice, so nothing a sample does waits on a user.
  QFuture<bool> showChoiceDialog(const QString&, ChoiceFocus) override {
    return QtFuture::makeReadyFuture(false);
  }
  QFuture<void> showNotifyDialog(const QString&) override { return QtFuture::makeReadyFuture(); }
  QFuture<bool> showDialogDeleteAccount() override { return QtFuture::makeReadyFuture(false); }
};

// The background picture with the dialog over it (and, above that, one more view).
class AccountSampleHost : public QWidget {
 public:
  // Each setParent puts its widget above the siblings added before it, so the stack from bottom to
  // top is the background, then the page, then (only when `top` is given) the dark barrier and
  // `top`.
  AccountSampleHost(LoginPage* page, QWidget* top) : page_(page), top_(top) {
    background_ = SharedImage::imgTableBGPremium();
    background_->setParent(this);
    page_->setParent(this);
    if (top_) {
      barrier_ = new Barrier;
      barrier_->setParent(this);
      top_->setParent(this);
    }
  }

 protected:
  // Every view fills the host. Only the background is then rendered into an image filled with
  // black first, and that image goes to the page's backdrop, so the backdrop gets the picture
  // under the page at the host's current size; this repeats on each resize.
  void resizeEvent(QResizeEvent*) override {
    background_->setGeometry(rect());
    page_->setGeometry(rect());
    if (top_) {
      barrier_->setGeometry(rect());
      top_->setGeometry(rect());
    }
    QImage below(size(), QImage::Format_ARGB32_Premultiplied);
    below.fill(Qt::black);
    QPainter p(&below);
    background_->render(&p);
    p.end();
    page_->backdrop()->captureFrom(below);
  }

 private:
  class Barrier : public QWidget {
   protected:
    // Dims everything under the top view with a translucent black fill over the whole host.
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), QColor(0, 0, 0, 138)); }
  };

  LoginPage* page_;
  QWidget* top_;
  QWidget* background_;
  QWidget* barrier_ = nullptr;
};

// The account of the samples: bound to e-mail alone, created on 14 November 2023.
void sampleAccount() {
  UserBaseInfo info;
  info.nickName = "Hunter";
  info.createTime = 1'700'000'000'000'000'000;
  info.email = "hunter@example.com";
  info.binds = {1};
  // Writes the shared Dizezo values; both samples that use this call it before building their
  // page.
  Dizezo::userInfo = info;
  Dizezo::ptid = 10001;
}

}  // namespace

void addAccountSamples() {
  UiSamples::add("account.signup", [] {
    // Default colours are assigned only when none are yet, so a sample never overwrites colours
    // already set.
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    auto* page = new LoginPage(LoginPageStatus::Login, std::make_shared<SampleAccountDialogs>());
    LoginPageModel* model = page->model();
    model->setTabIndex(1);
    model->setText(LoginPage::Field::signupName, "A");
    model->setText(LoginPage::Field::signupEmail, "hunter@mail");
    model->setText(LoginPage::Field::signupPassword, "hunter");
    model->setText(LoginPage::Field::signupConfirm, "Hunter");
    model->submitSignUp();  // rejected: the messages show under the fields
    return new AccountSampleHost(page, nullptr);
  });
  UiSamples::add("account.email_confirm", [] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    auto* page = new LoginPage(LoginPageStatus::Login, std::make_shared<SampleAccountDialogs>());
    page->model()->setTabIndex(1);
    // The choice panel's callback and the frame's outside action both do nothing, so this sample
    // stays as it is whatever is tapped.
    auto* frame = new account_dialogs::ServiceDialogFrame(
        account_dialogs::buildChoicePanel(AccountTexts::emailConfirm("hunter@example.com"), [](int) {}),
        [] {});
    return new AccountSampleHost(page, frame);
  });
  UiSamples::add("account.online", [] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    sampleAccount();
    return new AccountSampleHost(
        new LoginPage(LoginPageStatus::Online, std::make_shared<SampleAccountDialogs>()), nullptr);
  });
  UiSamples::add("account.delete", [] {
    if (!SharedColor::assigned()) SharedColor::assignDefaults();
    sampleAccount();
    // The callback ignores its result: no route waits for the outcome in a sample.
    auto deletion = std::make_shared<AccountDeletion>([](bool) {});
    QWidget* frame = account_dialogs::buildDeleteAccountFrame(deletion);
    // The frame keeps the deletion as long as it is shown.
    QObject::connect(frame, &QObject::destroyed, [deletion] {});
    // Found by the object name buildDeleteAccountFrame gives the edit; when no such child exists
    // the frame is shown with an empty word.
    if (auto* word = frame->findChild<QLineEdit*>("deleteAccountWord")) word->setText("DELETE");
    return new AccountSampleHost(
        new LoginPage(LoginPageStatus::Online, std::make_shared<SampleAccountDialogs>()), frame);
  });
}
