// The page the account dialog shows.
#pragma once

enum class LoginPageStatus {
  Login,      // two tabs: sign-in and sign-up
  Online,     // account information
  BindEmail,  // bind an e-mail address and password to the signed-in account
  Reset,      // change the password
  Recovery,   // ask for a password-reset mail
};
