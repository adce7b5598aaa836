/*
 * Implements the field checks. Each validator tests for an empty text first, then length,
 * character classes or the e-mail pattern, and returns the message of the first rule that fails
 * through AccountTexts::tr. Character classes come from a single pass over the UTF-16 units. The
 * e-mail pattern is compiled once, on first use.
 */
#include "domain/account/account_validators.h"

#include <QtCore/QRegularExpression>

#include "domain/account/account_texts.h"

namespace {

const QRegularExpression& emailPattern() {
  // Anchored with \A and \z: "$" would also accept a line end before the end of the text. A
  // quoted local part takes any character but a line end: "." would let a carriage return (and the
  // other Unicode line ends) through, since it stops only at a line feed.
  static const QRegularExpression pattern(
      R"(\A(?:[^<>()\[\]\\.,:\s@"]+(?:\.[^<>()\[\]\\.,;:\s@"]+)*|"[^\n\r\x{0B}\x{0C}\x{85}\x{2028}\x{2029}]+")@)"
      R"((?:\[[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\.[0-9]{1,3}\]|(?:[a-zA-Z\-0-9]+\.)+[a-zA-Z]{2,})\z)",
      QRegularExpression::UseUnicodePropertiesOption);
  // A function-local static is compiled on the first call, its initialisation is thread-safe under
  // C++11, and every later match reuses it.
  return pattern;
}

// Holds what classesOf found. printableOnly starts true and is cleared by the first unit outside
// 0x20–0x7E; the other flags start false and are set by the first unit of their class.
struct CharClasses {
  bool printableOnly = true;  // every unit within space … tilde
  bool lower = false;
  bool upper = false;
  bool digit = false;
};

// Example: "Abc12é" sets lower, upper and digit, but clears printableOnly, because é is 0xE9.
CharClasses classesOf(const QString& text) {
  CharClasses c;
  for (const QChar ch : text) {
    const char16_t u = ch.unicode();
    if (u < 0x20 || u > 0x7E) c.printableOnly = false;
    if (u >= 'a' && u <= 'z') c.lower = true;
    if (u >= 'A' && u <= 'Z') c.upper = true;
    if (u >= '0' && u <= '9') c.digit = true;
  }
  return c;
}

}  // namespace

bool AccountValidators::isEmailAddress(const QString& text) {
  // match() searches, but the \A and \z anchors force the whole text to match.
  return emailPattern().match(text).hasMatch();
}

AccountValidators::Message AccountValidators::emailAddress(const QString& text) {
  if (text.isEmpty()) return AccountTexts::tr("tav_loc_enter_email_address", "请输入电子邮箱");
  if (!isEmailAddress(text)) return AccountTexts::tr("tav_loc_email_format_error", "电子邮箱地址格式错误");
  return std::nullopt;
}

AccountValidators::Message AccountValidators::loginPassword(const QString& text) {
  if (text.isEmpty()) return AccountTexts::tr("tav_loc_enter_password", "请输入密码");
  const CharClasses c = classesOf(text);
  // One combined test, so "abc123" (it has no capital) and "Ab1" (it is too short) get the same
  // message.
  if (text.size() < 6 || !c.printableOnly || !c.lower || !c.upper || !c.digit)
    return AccountTexts::tr("tav_loc_password_format_error", "密码格式不正确");
  return std::nullopt;
}

AccountValidators::Message AccountValidators::signUpPassword(const QString& text) {
  if (text.isEmpty()) return AccountTexts::tr("tav_loc_enter_password", "请输入密码");
  // The rules run in order: length, then unsupported characters, then strength. So "Ab1" gets the
  // too-short message even though it has all three classes.
  if (text.size() < 6) return AccountTexts::tr("tav_loc_password_too_short", "密码至少需要6位");
  const CharClasses c = classesOf(text);
  if (!c.printableOnly) return AccountTexts::tr("tav_loc_password_unsupported_chars", "密码包含不支持的字符");
  if (!c.lower || !c.upper || !c.digit)
    return AccountTexts::tr("tav_loc_password_not_strong", "密码需要包含大写、小写字母和数字");
  return std::nullopt;
}

AccountValidators::Message AccountValidators::secondPassword(const QString& confirmation,
                                                             const QString& password) {
  // There is no emptiness check here. Two empty texts are identical and pass; an empty password is
  // reported by its own field.
  if (confirmation != password) return AccountTexts::tr("tav_loc_password_not_identical", "两次输入密码不同");
  return std::nullopt;
}

AccountValidators::Message AccountValidators::nickName(const QString& text) {
  if (text.isEmpty()) return AccountTexts::tr("tav_loc_enter_nick_name", "请输入昵称");
  // size() counts UTF-16 units, so a single emoji (two units) meets the minimum of 2. Twenty units
  // is the most accepted.
  if (text.size() < 2) return AccountTexts::tr("tav_loc_nick_name_too_short", "昵称至少需要2个字符");
  if (text.size() > 20) return AccountTexts::tr("tav_loc_nick_name_too_long", "昵称太长了喵！");
  return std::nullopt;
}
