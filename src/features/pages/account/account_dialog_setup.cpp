#include "features/pages/account/account_dialog_setup.h"

#include <QtCore/QCoreApplication>

#include <memory>

#include "base/sdk/service/dizezo.h"
#include "features/pages/account/login_page.h"
#include "ui/kit/kit_account.h"
#include "ui/shell/global_state.h"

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
