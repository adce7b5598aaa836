// The account dialog's e-mail binding, password change and password recovery pages.
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include "domain/account/account_texts.h"
#include "features/pages/account/account_buttons.h"
#include "features/pages/account/login_page.h"
#include "features/pages/account/login_page_style.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/text_style.h"
#include "ui/kit/theme_palette.h"

using Eye = LoginPageModel::Eye;
using Shake = LoginPageModel::Shake;

namespace {

// A lock field whose hint is the translation of key, or defaultText when there is none.
AccountFormField::Options lockField(const char* key, const char* defaultText) {
  return {.icon = StandardIcon::lock, .hint = AccountTexts::tr(key, defaultText)};
}

// Every form button shares the gradient look, the button text colour and the text size.
AccountButton* formButton(const char* key, const char* defaultText, std::function<void()> onTap) {
  return new AccountButton(AccountTexts::tr(key, defaultText), AccountButton::Look::gradient,
                           palette::accountButtonText, st::loginPage.buttonTextPx, std::move(onTap));
}

}  // namespace

// The comment sits above the form, which takes every pixel left below it; pageFor stacks the
// returned wrapper, not the bare form.
QWidget* LoginPage::buildComment(const QString& text, QWidget* page) {
  auto* framed = new QWidget;
  auto* column = new QVBoxLayout(framed);
  kit_detail::flush(column);
  auto* comment = new QLabel(text);
  comment->setWordWrap(true);
  comment->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  TextStyle style;
  style.size = st::loginPage.commentTextPx;
  comment->setFont(style.font());
  QPalette pal = comment->palette();
  pal.setColor(QPalette::WindowText, frostedInk());
  comment->setPalette(pal);
  comment->setContentsMargins(st::loginPage.commentPadding);
  column->addWidget(comment);
  column->addWidget(page, 1);
  return framed;
}

QWidget* LoginPage::buildBindEmail() {
  auto* page = new QWidget;
  auto* column = buildFormColumn(page);
  // These are the sign-up fields and eyes, so text typed here fills the same model fields, and the
  // signup shake flag is shared with the sign-up button.
  AccountFormField* email =
      makeField(Field::signupEmail, {.icon = StandardIcon::envelope,
                                     .hint = AccountTexts::tr("tav_loc_email_address", "电子邮箱"),
                                     .email = true});
  AccountFormField* pass =
      makeField(Field::signupPassword, lockField("tav_loc_password", "密码"), Eye::signup);
  AccountFormField* confirm =
      makeField(Field::signupConfirm, lockField("tav_loc_password_confirm", "密码确认"), Eye::signupConfirm);
  column->addWidget(buildFieldCard({email, pass, confirm}), 0, Qt::AlignHCenter);
  // named registers the bare button under its name, while the shake wrapper is what goes into the
  // column.
  column->addWidget(
      shaking(Shake::signup, named("bindEmail", formButton("tav_loc_bind_email_address", "绑定邮箱",
                                                           [this] { model_->submitBindEmail(); }))),
      0, Qt::AlignHCenter);
  // Refreshing the binding state has no shake.
  column->addWidget(named("refreshBinding", formButton("tav_loc_bind_email_refresh", "刷新绑定状态",
                                                       [this] { model_->refreshBinding(); })),
                    0, Qt::AlignHCenter);
  // Unlike the reset and recovery pages, this form comes without a comment.
  return page;
}

QWidget* LoginPage::buildResetPassword() {
  auto* page = new QWidget;
  auto* column = buildFormColumn(page);
  AccountFormField* old =
      makeField(Field::modifyOld, lockField("tav_loc_old_password", "旧密码"), Eye::modifyOld);
  AccountFormField* fresh =
      makeField(Field::modify, lockField("tav_loc_new_password", "新密码"), Eye::modify);
  AccountFormField* confirm =
      makeField(Field::modifyConfirm, lockField("tav_loc_password_confirm", "密码确认"), Eye::modifyConfirm);
  column->addWidget(buildFieldCard({old, fresh, confirm}), 0, Qt::AlignHCenter);
  column->addWidget(
      shaking(Shake::modify, named("changePassword", formButton("tav_loc_change_password", "修改密码",
                                                                [this] { model_->submitModify(); }))),
      0, Qt::AlignHCenter);
  return buildComment(AccountTexts::tr("tav_loc_reset_password_comment", "重设密码后，请重新登录。"), page);
}

QWidget* LoginPage::buildRecoveryPassword() {
  auto* page = new QWidget;
  auto* column = buildFormColumn(page);
  AccountFormField* email =
      makeField(Field::recoveryEmail, {.icon = StandardIcon::envelope,
                                       .hint = AccountTexts::tr("tav_loc_email_address", "电子邮箱"),
                                       .italicHint = false,
                                       .hintSize = st::loginPage.recoveryHintPx,
                                       .email = true});
  // Pressing Enter in the e-mail field submits, the same as tapping the button.
  connect(email->lineEdit(), &QLineEdit::returnPressed, this, [this] { model_->submitRecovery(); });
  // The only field of the page, with a plain hint at recoveryHintPx instead of the italic default.
  column->addWidget(buildFieldCard({email}), 0, Qt::AlignHCenter);
  column->addWidget(
      shaking(Shake::recovery, named("recover", formButton("tav_loc_recover_password", "找回密码",
                                                           [this] { model_->submitRecovery(); }))),
      0, Qt::AlignHCenter);
  return buildComment(AccountTexts::tr("tav_loc_recover_password_comment",
                                       "请输入注册时使用的电子邮箱，找回密码后您将收到一封重置密码的邮件。"),
                      page);
}
