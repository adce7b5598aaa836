// The sign-in and sign-up tabs of the account dialog.
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include "domain/account/account_texts.h"
#include "features/pages/account/account_buttons.h"
#include "features/pages/account/bubble_tab_indicator.h"
#include "features/pages/account/login_page.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/text_style.h"
#include "ui/kit/theme_palette.h"

using Eye = LoginPageModel::Eye;
using Shake = LoginPageModel::Shake;

namespace {

AccountFormField::Options emailField() {
  return {.icon = StandardIcon::envelope,
          .hint = AccountTexts::tr("tav_loc_email_address", "电子邮箱"),
          .email = true};
}

AccountFormField::Options passwordField(const char* key, const char* defaultText) {
  return {.icon = StandardIcon::lock, .hint = AccountTexts::tr(key, defaultText)};
}

// Underlined text in the frosted picture's ink, 14 px, shrinking down to 12 when the row is too
// narrow.
class RememberCaption : public QWidget {
 public:
  explicit RememberCaption(const QString& text) : text_(text) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(24);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QFont font;
    for (int px = 14; px >= 12; --px) {
      TextStyle style;
      style.size = px;
      font = style.font();
      font.setUnderline(true);
      if (QFontMetrics(font).horizontalAdvance(text_) <= width()) break;
    }
    p.setFont(font);
    paintLegibleText(p, QRectF(rect()).adjusted(1, 0, -1, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(text_, Qt::ElideRight, width() - 2), frostedInk());
  }

 private:
  QString text_;
};

}  // namespace

QWidget* LoginPage::buildSignPages() {
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  kit_detail::flush(column);
  tabBar_ = new BubbleTabBar(
      {AccountTexts::tr("tav_loc_login", "登录"), AccountTexts::tr("tav_loc_signup", "注册")},
      [this](int index) { model_->setTabIndex(index); });
  column->addWidget(tabBar_);
  signPages_ = new QStackedWidget;
  signPages_->addWidget(buildSignIn());
  signPages_->addWidget(buildSignUp());
  column->addWidget(signPages_, 1);
  return page;
}

QWidget* LoginPage::buildSignIn() {
  auto* page = new QWidget;
  auto* column = buildFormColumn(page);

  AccountFormField* email = makeField(Field::loginEmail, emailField());
  AccountFormField::Options password = passwordField("tav_loc_password", "密码");
  password.errorMaxLines = 2;
  AccountFormField* pass = makeField(Field::loginPassword, password, Eye::login);
  connect(email->lineEdit(), &QLineEdit::returnPressed, pass->lineEdit(), qOverload<>(&QWidget::setFocus));
  connect(pass->lineEdit(), &QLineEdit::returnPressed, this, [this] { model_->submitSignIn(); });
  column->addWidget(buildFieldCard({email, pass}), 0, Qt::AlignHCenter);

  // The remember row, tappable as a whole.
  auto* rememberRow = new QWidget;
  auto* row = new QHBoxLayout(rememberRow);
  row->setContentsMargins(4, 0, 4, 0);
  row->setSpacing(8);
  remember_ = new SharedCheckBox(model_->rememberAccount());
  row->addWidget(remember_, 0, Qt::AlignVCenter);
  row->addWidget(new RememberCaption(AccountTexts::tr("tav_loc_save_password", "保存账号密码")), 1);
  auto* rememberTap = new TapArea(rememberRow, [this] { model_->toggleRemember(); });
  rememberTap->setFixedWidth(300);
  rememberTap->setCursor(Qt::PointingHandCursor);
  column->addWidget(named("remember", rememberTap), 0, Qt::AlignHCenter);

  column->addWidget(
      shaking(Shake::login,
              named("signIn", new AccountButton(AccountTexts::tr("tav_loc_login", "登录"),
                                                AccountButton::Look::gradient, palette::textOnLight, 20,
                                                [this] { model_->submitSignIn(); }))),
      0, Qt::AlignHCenter);
  column->addWidget(
      named("forgotPassword", new AccountButton(AccountTexts::tr("tav_loc_forgot_password", "忘记密码?"),
                                                AccountButton::Look::link, frostedInk(), 16,
                                                [this] { model_->forgotPassword(); })),
      0, Qt::AlignHCenter);

  OutlinedText::Options divider;
  divider.style.color = frostedInk();
  divider.style.size = 16;
  divider.strokeColor = palette::legibleHaloLight;
  divider.strokeWidth = 2;
  auto* label = new OutlinedText(AccountTexts::tr("tav_loc_or_other_way", "第三方登录"), divider);
  column->addWidget(shared_widgets::buildHorizontalDivider(label, frostedInk(), QMargins(15, 0, 15, 0)));
  // No outside sign-in is offered here: outside accounts are bound to a signed-in account.
  column->addSpacing(20);
  return page;
}

QWidget* LoginPage::buildSignUp() {
  auto* page = new QWidget;
  auto* column = buildFormColumn(page);
  AccountFormField* name =
      makeField(Field::signupName, {.icon = StandardIcon::person,
                                    .hint = AccountTexts::tr("tav_loc_nick_name", "昵称"),
                                    .capitalizeWords = true});
  AccountFormField* email = makeField(Field::signupEmail, emailField());
  AccountFormField* pass =
      makeField(Field::signupPassword, passwordField("tav_loc_password", "密码"), Eye::signup);
  AccountFormField* confirm = makeField(
      Field::signupConfirm, passwordField("tav_loc_password_confirm", "密码确认"), Eye::signupConfirm);
  connect(confirm->lineEdit(), &QLineEdit::returnPressed, this, [this] { model_->submitSignUp(); });
  column->addWidget(buildFieldCard({name, email, pass, confirm}), 0, Qt::AlignHCenter);
  column->addWidget(
      shaking(Shake::signup,
              named("signUp", new AccountButton(AccountTexts::tr("tav_loc_signup", "注册"),
                                                AccountButton::Look::gradient, palette::textOnDark, 20,
                                                [this] { model_->submitSignUp(); }))),
      0, Qt::AlignHCenter);
  return page;
}
