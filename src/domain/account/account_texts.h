// The account dialog's texts: every one goes through the service client's localisation tables
// ("tav_loc_" keys) with its Chinese default, and the notices and questions are small HTML
// fragments.
#pragma once

#include <QtCore/QString>

class AccountTexts {
 public:
  // The key's text in the interface tables, else `defaultText`.
  static QString tr(const char* key, const char* defaultText);

  // The questions and notices of the dialogs. The e-mail address is HTML-escaped before it
  // fills the text (a quoted local part may hold "<"); the formatter prints nothing for a missing
  // argument and ignores extra ones.
  static QString emailConfirm(const QString& email);
  static QString emailValidationSent();
  static QString bindEmailRefreshWarning();
  static QString modifyPasswordSucceed();
  static QString resetPasswordSent();
  static QString bindErrorRepeat();
  static QString thirdPartyBindConfirm();
  static QString logoutConfirm();
};
