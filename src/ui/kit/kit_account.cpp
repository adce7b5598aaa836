#include "ui/kit/kit_account.h"

#include "base/sdk/core/logger.h"

namespace {

std::shared_ptr<KitAccount>& installedAccount() {
  static std::shared_ptr<KitAccount> account;
  return account;
}

}  // namespace

void KitAccount::install(std::shared_ptr<KitAccount> account) {
  installedAccount() = std::move(account);
}

void KitAccount::requestLogin(QWidget* context) {
  // A copy: the dialog may run its own event loop, during which another one could be installed.
  const std::shared_ptr<KitAccount> account = installedAccount();
  if (!account) {
    Logger::get("kit.account").info("sign-in asked for, but no account dialog is installed");
    return;
  }
  account->showLogin(context);
}
