// The account dialog's field checks: one table of texts and the message each gets.
#include <gtest/gtest.h>

#include <QtCore/QString>

#include <functional>
#include <optional>

#include "domain/account/account_validators.h"

namespace {

using Check = std::function<AccountValidators::Message(const QString&)>;

// One row of the table: a label for failures, the check, its input and the expected result.
struct Case {
  const char* what;
  Check check;
  QString text;
  std::optional<QString> message;  // none: accepted
};

// Each validator is wrapped in the same Check type, so every row can hold any of them.
const Check email = &AccountValidators::emailAddress;
const Check login = &AccountValidators::loginPassword;
const Check signUp = &AccountValidators::signUpPassword;
const Check nick = &AccountValidators::nickName;
// Binds the first password, so the two-argument confirmation check fits the one-argument Check
// type.
Check confirmOf(const QString& password) {
  return [password](const QString& c) { return AccountValidators::secondPassword(c, password); };
}

// Messages shared by several rows; each is compared exactly.
const QString kEnterEmail = "请输入电子邮箱";
const QString kEmailFormat = "电子邮箱地址格式错误";
const QString kEnterPassword = "请输入密码";
const QString kPasswordFormat = "密码格式不正确";

// Nickname length counts UTF-16 units, with 2 to 20 accepted. The emoji alone counts 2 and passes,
// but 19 letters plus the emoji make 21 and are rejected.
TEST(AccountValidators, MessagesForEachField) {
  const QString emoji = QString::fromUtf8("\xF0\x9F\x90\xB1");  // two UTF-16 units
  // Sign-in gives one format message for every malformed password, while sign-up gives a separate
  // message for too short, unsupported characters and missing character classes. In e-mail
  // addresses, a semicolon passes before the first dot but fails after it, and a trailing line end
  // fails the whole address.
  const Case cases[] = {
      {"empty e-mail", email, "", kEnterEmail},
      {"null e-mail", email, QString(), kEnterEmail},
      {"plain address", email, "hunter@example.com", std::nullopt},
      {"one-letter top-level domain", email, "hunter@example.c", kEmailFormat},
      {"two-letter top-level domain", email, "hunter@example.cn", std::nullopt},
      {"semicolon in the first run", email, "hun;ter@example.com", std::nullopt},
      {"semicolon after a dot", email, "hunter.a;b@example.com", kEmailFormat},
      {"quoted local part with a space, bracketed address", email, "\"john doe\"@[1.2.3.4]", std::nullopt},
      {"quoted local part may hold <", email, "\"a<b\"@example.com", std::nullopt},
      {"no at sign", email, "hunter.example.com", kEmailFormat},
      {"line end after the address", email, "hunter@example.com\n", kEmailFormat},
      // A quoted local part holds anything but a line end.
      {"quoted local part with a carriage return", email, "\"a\rb\"@c.de", kEmailFormat},
      {"quoted local part with a line feed", email, "\"a\nb\"@c.de", kEmailFormat},
      {"quoted local part with a line separator", email, QString::fromUtf8("\"a\u2028b\"@c.de"),
       kEmailFormat},
      {"quoted local part with a next-line", email, QString::fromUtf8("\"a\u0085b\"@c.de"), kEmailFormat},
      {"quoted local part with a tab", email, "\"a\tb\"@c.de", std::nullopt},
      {"upper-case domain", email, "hunter@EXAMPLE.COM", std::nullopt},

      {"sign-in: six with upper, lower and digit", login, "Abcde1", std::nullopt},
      {"sign-in: empty", login, "", kEnterPassword},
      {"sign-in: no upper case", login, "abcde1", kPasswordFormat},
      {"sign-in: no digit", login, "Abcdef", kPasswordFormat},
      {"sign-in: five characters", login, "Abcd1", kPasswordFormat},
      {"sign-in: an accented letter", login, QString::fromUtf8("Abcdé1"), kPasswordFormat},

      {"sign-up: empty", signUp, "", kEnterPassword},
      {"sign-up: three characters", signUp, "Ab1", "密码至少需要6位"},
      {"sign-up: accented", signUp, QString::fromUtf8("Abcdé1"), "密码包含不支持的字符"},
      {"sign-up: six lower-case", signUp, "abcdef", "密码需要包含大写、小写字母和数字"},
      {"sign-up: valid", signUp, "Abc 1~x", std::nullopt},

      {"nickname of 0", nick, "", "请输入昵称"},
      {"nickname of 1", nick, "A", "昵称至少需要2个字符"},
      {"nickname of 2", nick, "Ab", std::nullopt},
      {"nickname of 20", nick, QString(20, 'n'), std::nullopt},
      {"nickname of 21", nick, QString(21, 'n'), "昵称太长了喵！"},
      {"an emoji counts two", nick, emoji, std::nullopt},
      {"19 letters and an emoji are 21", nick, QString(19, 'n') + emoji, "昵称太长了喵！"},

      {"confirmation equal", confirmOf("Abcde1"), "Abcde1", std::nullopt},
      {"confirmation differing in case", confirmOf("Abcde1"), "abcde1", "两次输入密码不同"},
  };
  // The result is compared as an optional, so an accepted text must return no message at all.
  for (const Case& c : cases) {
    EXPECT_EQ(c.check(c.text), c.message) << c.what;
  }
}

}  // namespace
