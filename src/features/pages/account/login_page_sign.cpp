// The sign-in and sign-up tabs of the account dialog.
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include "domain/account/account_texts.h"
#include "features/pages/account/account_buttons.h"
#include "features/pages/account/bubble_tab_indicator.h"
#include "features/pages/account/login_page.h"
#include "features/pages/account/login_page_style.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/text_style.h"
#include "ui/kit/theme_palette.h"

using Eye = LoginPageModel::Eye;
using Shake = LoginPageModel::Shake;

namespace {

// The sign-in and sign-up email fields share these options: the envelope icon, the localised hint
// and the email flag.
AccountFormField::Options emailField() {
  return {.icon = StandardIcon::envelope,
          .hint = AccountTexts::tr("tav_loc_email_address", "电子邮箱"),
          .email = true};
}

// The hint is looked up by key, with defaultText as the fallback. The eye toggle is added
// separately by makeField.
AccountFormField::Options passwordField(const char* key, const char* defaultText) {
  return {.icon = StandardIcon::lock, .hint = AccountTexts::tr(key, defaultText)};
}

// Underlined text in the frosted picture's ink, shrinking by a pixel at a time when the row is too
// narrow.
class RememberCaption : public QWidget {
 public:
  // The fixed height comes from the style. The expanding width lets the caption take the row's
  // room beside the check box.
  explicit RememberCaption(const QString& text) : text_(text) {
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
    setFixedHeight(st::loginPage.rememberHeight);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    QFont font;
    // Sizes are tried from rememberTextPx down to rememberMinTextPx, keeping the first one whose
    // underlined text fits the widget's full width. If none fits, the loop leaves the minimum size
    // and the text is elided below.
    for (int px = st::loginPage.rememberTextPx; px >= st::loginPage.rememberMinTextPx; --px) {
      TextStyle style;
      style.size = px;
      font = style.font();
      font.setUnderline(true);
      if (QFontMetrics(font).horizontalAdvance(text_) <= width()) break;
    }
    p.setFont(font);
    // The halo around the letters keeps its room at both ends.
    const int halo = st::loginPage.rememberHalo;
    // The text is elided to the width minus both halos, so the ellipsis also stays inside the
    // inset rectangle.
    paintLegibleText(p, QRectF(rect()).adjusted(halo, 0, -halo, 0), Qt::AlignLeft | Qt::AlignVCenter,
                     QFontMetrics(font).elidedText(text_, Qt::ElideRight, width() - 2 * halo), frostedInk());
  }

 private:
  QString text_;
};

}  // namespace

// The tabs are given in the same order as the stacked pages, sign in at 0 and sign up at 1, so a
// tab index also names its page. Tapping a tab only passes the index to the model.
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
  // The sign-in password's error text may wrap onto two lines.
  password.errorMaxLines = 2;
  AccountFormField* pass = makeField(Field::loginPassword, password, Eye::login);
  // Pressing Return in the email field moves focus to the password field. Pressing Return there
  // submits, the same as the sign-in button.
  connect(email->lineEdit(), &QLineEdit::returnPressed, pass->lineEdit(), qOverload<>(&QWidget::setFocus));
  connect(pass->lineEdit(), &QLineEdit::returnPressed, this, [this] { model_->submitSignIn(); });
  column->addWidget(buildFieldCard({email, pass}), 0, Qt::AlignHCenter);

  // The remember row, tappable as a whole.
  auto* rememberRow = new QWidget;
  auto* row = new QHBoxLayout(rememberRow);
  const LoginPageStyle& st = st::loginPage;
  row->setContentsMargins(st.rememberPadding);
  row->setSpacing(st.rememberGap);
  // The check box shows the model's remember state.
  remember_ = new SharedCheckBox(model_->rememberAccount());
  row->addWidget(remember_, 0, Qt::AlignVCenter);
  row->addWidget(new RememberCaption(AccountTexts::tr("tav_loc_save_password", "保存账号密码")), 1);
  // The tap area covers the whole row, caption included, and toggles through the model instead of
  // the check box itself. It has a fixed width of rememberWidth (300 px) and is centred in the
  // column.
  auto* rememberTap = new TapArea(rememberRow, [this] { model_->toggleRemember(); });
  rememberTap->setFixedWidth(st.rememberWidth);
  rememberTap->setCursor(Qt::PointingHandCursor);
  column->addWidget(named("remember", rememberTap), 0, Qt::AlignHCenter);

  column->addWidget(
      shaking(Shake::login,
              named("signIn", new AccountButton(AccountTexts::tr("tav_loc_login", "登录"),
                                                AccountButton::Look::gradient, palette::accountButtonText,
                                                st.buttonTextPx, [this] { model_->submitSignIn(); }))),
      0, Qt::AlignHCenter);
  column->addWidget(
      named("forgotPassword", new AccountButton(AccountTexts::tr("tav_loc_forgot_password", "忘记密码?"),
                                                AccountButton::Look::link, frostedInk(), st.linkTextPx,
                                                [this] { model_->forgotPassword(); })),
      0, Qt::AlignHCenter);

  // No outside sign-in is offered here (outside accounts are bound to a signed-in account), so the
  // "other accounts" heading that would stand over them is left out with them.
  column->addSpacing(st.bottomSpace);
  return page;
}

QWidget* LoginPage::buildSignUp() {
  auto* page = new QWidget;
  auto* column = buildFormColumn(page);
  // The nickname field capitalises each word.
  AccountFormField* name =
      makeField(Field::signupName, {.icon = StandardIcon::person,
                                    .hint = AccountTexts::tr("tav_loc_nick_name", "昵称"),
                                    .capitalizeWords = true});
  AccountFormField* email = makeField(Field::signupEmail, emailField());
  AccountFormField* pass =
      makeField(Field::signupPassword, passwordField("tav_loc_password", "密码"), Eye::signup);
  AccountFormField* confirm = makeField(
      Field::signupConfirm, passwordField("tav_loc_password_confirm", "密码确认"), Eye::signupConfirm);
  // Only Return in the confirmation field submits sign-up. Return in the other three fields does
  // not move focus, unlike sign-in.
  connect(confirm->lineEdit(), &QLineEdit::returnPressed, this, [this] { model_->submitSignUp(); });
  column->addWidget(buildFieldCard({name, email, pass, confirm}), 0, Qt::AlignHCenter);
  column->addWidget(shaking(Shake::signup,
                            named("signUp", new AccountButton(AccountTexts::tr("tav_loc_signup", "注册"),
                                                              AccountButton::Look::gradient,
                                                              palette::accountButtonText,
                                                              st::loginPage.buttonTextPx,
                                                              [this] { model_->submitSignUp(); }))),
                    0, Qt::AlignHCenter);
  return page;
}
