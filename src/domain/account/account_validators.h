// The checks of the account dialog's fields. Each takes the field's text and answers the message
// to show under the field, localised, or none when the text is acceptable.
//
// Lengths count UTF-16 code units (an emoji counts 2) and character classes are ASCII, as the
// service checks them; a null text counts as empty.
#pragma once

#include <QtCore/QString>

#include <optional>

class AccountValidators {
 public:
  using Message = std::optional<QString>;

  // The whole text matches the service's e-mail pattern: a local part (a run without
  // <>()[]\.,:@" or white space, ";" allowed only in that first run, then dot-separated runs
  // without ";" either; or a quoted text) and a domain (four 1–3 digit numbers in brackets, or
  // labels of ASCII letters, digits and hyphens ending in a top-level name of two letters or more).
  static bool isEmailAddress(const QString& text);

  static Message emailAddress(const QString& text);
  // Sign-in: one message for every malformed password.
  static Message loginPassword(const QString& text);
  // Sign-up and new passwords: a message per rule, in order.
  static Message signUpPassword(const QString& text);
  // The confirmation against the password, compared exactly.
  static Message secondPassword(const QString& confirmation, const QString& password);
  static Message nickName(const QString& text);
};
