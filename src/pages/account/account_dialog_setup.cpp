#include "pages/account/account_dialog_setup.h"

#include <QtCore/QCoreApplication>

#include <memory>

#include "app/kit/kit_account.h"
#include "app/shell/global_state.h"
#include "pages/account/login_page.h"
#include "sdk/service/dizezo.h"

namespace {

// The kit's sign-in prompts: open the dialog; after a sign-in (or any change it reports) every
// view shows the new state.
class DialogKitAccount : public KitAccount {
 public:
  void showLogin(QWidget* context) override {
    Dizezo::showLogin(context).then(QCoreApplication::instance(), [](const DialogResult& result) {
      if (result.action() == DialogAction::ok) GlobalState::instance().refreshAll.rebuild();
    });
  }
};

}  // namespace

void installAccountDialog() {
  Dizezo::loginDialog = [](QWidget* context, bool signedIn) {
    return LoginPage::show(context, signedIn ? LoginPageStatus::Online : LoginPageStatus::Login);
  };
  KitAccount::install(std::make_shared<DialogKitAccount>());
}
