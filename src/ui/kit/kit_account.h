// Where the kit reaches the account dialog.
//
// The service client's account subsystem installs the one implementation at start-up; until then
// a request to sign in is logged and nothing opens.
#pragma once

#include <memory>

class QWidget;

class KitAccount {
 public:
  virtual ~KitAccount() = default;
  // Opens the account dialog (sign-in and sign-up) over the window of `context`. The kit's
  // callers do not use its result.
  virtual void showLogin(QWidget* context) = 0;

  static void install(std::shared_ptr<KitAccount> account);
  // Through the installed implementation, or a log line when there is none.
  static void requestLogin(QWidget* context);
};
