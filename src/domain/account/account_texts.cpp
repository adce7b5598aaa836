/*
 * Builds each account-dialog text by asking I18nManager for its key, with the inline HTML fragment
 * as the fallback. Only the e-mail confirmation carries an argument; every other text is looked up
 * as is.
 */
#include "domain/account/account_texts.h"

#include "base/sdk/data/i18n_manager.h"

namespace {

// Packs the default text and the optional format arguments into the I18nManager options, then
// converts the UTF-8 result back to a QString. The arguments stay unset for texts that have no
// placeholder.
QString localize(const char* key, const char* defaultText, std::optional<FormatArgs> args = std::nullopt) {
  I18nManager::Options options;
  options.defaultValue = std::string(defaultText);
  options.args = std::move(args);
  return QString::fromStdString(I18nManager::localize(key, options));
}

}  // namespace

// Used for the plain field messages, with no arguments. Every message of AccountValidators comes
// through here.
QString AccountTexts::tr(const char* key, const char* defaultText) {
  return localize(key, defaultText);
}

// The only formatted text in this file. The escaped address fills the single %s, which is the
// second paragraph, so the address stands on its own line between the first line and the red lines
// below it.
QString AccountTexts::emailConfirm(const QString& email) {
  return localize(
      "tav_loc_email_confirm",
      R"(<p style="text-align:center"><span style="font-size:18px;color:#fafafa">请确认邮箱：</span></p>)"
      R"(<p style="text-align:center"><span style="font-size:18px;color:#bbdefb">%s</span></p>)"
      R"(<p style="text-align:center"><span style="font-size:18px;color:#e53935">邮箱是您找回密码的唯一依据，请再次确认是否输入无误！</span></p>)"
      R"(<p style="text-align:center"><span style="font-size:18px;color:#e53935">一旦注册后就无法修改！</span></p>)",
      FormatArgs{email.toHtmlEscaped().toStdString()});
}

QString AccountTexts::emailValidationSent() {
  return localize(
      "tav_loc_email_validation_sent",
      R"(<p style="text-align:center"><span style="font-size:18px;color:#fafafa">一封验证邮件已发至您的邮箱，请前往您的邮箱查看，并点击</span></p>)"
      R"(<p style="text-align:center"><span style="font-size:18px;color:#e3f2fd">「验证邮箱」</span><span style="font-size:18px;color:#fafafa">按钮来完成注册~</span></p>)"
      R"(<p style="text-align:center"><span style="font-size:18px;color:#fafafa">验证成功后，您就可以使用邮箱登录啦！</span></p>)");
}

QString AccountTexts::bindEmailRefreshWarning() {
  return localize(
      "tav_loc_bind_email_refresh_warning",
      R"(<p style="text-align:center"><span style="font-size:18px;color:#fafafa">请确认您已经点击了邮箱中确认邮件的验证按钮，然后再执行刷新绑定状态的操作喔！</span></p>)");
}

// Shown after a successful password change. The sign-in model finishes the dialog only once this
// notice has closed.
QString AccountTexts::modifyPasswordSucceed() {
  return localize(
      "tav_loc_modify_password_succeed",
      R"(<p style="text-align:center"><span style="font-size:18px;color:#fafafa">您即将登出，请使用新的密码重新登录喔~</span></p>)");
}

QString AccountTexts::resetPasswordSent() {
  return localize(
      "tav_loc_reset_password_sent",
      R"(<p style="text-align:center"><span style="font-size:18px;color:#fafafa">临时密码已发送至您的邮箱，您可以使用新的密码登录，然后从「我的」页面修改密码。</span></p>)");
}

// Shown when the outside sign-in answers with an empty uuid, after the flow has already signed
// out.
QString AccountTexts::bindErrorRepeat() {
  return localize(
      "tav_loc_bind_error_repeat",
      R"(<p style="text-align:center"><span style="font-size:18px;color:#fafafa">绑定出错啦！这个第三方账号已经绑定过了喔！</span></p>)");
}

QString AccountTexts::thirdPartyBindConfirm() {
  return localize(
      "tav_loc_3rd_party_bind_confirm",
      R"(<p style="text-align:center"><span style="font-size:18px;color:#fafafa">是否确认绑定第三方账号至本账号呢?</span></p>)"
      R"(<p style="text-align:center"><span style="font-size:18px;color:#fafafa">绑定后您可以通过第三方账号登录App喔。</span></p>)");
}

// Unlike every other fragment here, this one has no text-align, so it is not centred.
QString AccountTexts::logoutConfirm() {
  return localize("tav_loc_logout_confirm",
                  R"(<p><span style="font-size:18px;color:#fafafa">您确认要登出当前的账号吗?</span></p>)");
}
