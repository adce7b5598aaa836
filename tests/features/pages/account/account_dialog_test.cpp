// The account dialog in a running shell, offscreen: what it shows, how it shakes, blocks and
// moves between pages, and how the kit's sign-in prompt reaches it.
#include <QtWidgets/QLineEdit>

#include <memory>

#include "domain/gamedata/local_texts.h"
#include "features/pages/account/account_dialog_setup.h"
#include "features/pages/account/account_form_field.h"
#include "features/pages/account/account_service_dialogs.h"
#include "features/pages/account/animation_shake.h"
#include "features/pages/account/bubble_tab_indicator.h"
#include "features/pages/account/frosted_backdrop.h"
#include "features/pages/account/login_page.h"
#include "support/scroll_bars.h"
#include "support/standin_process.h"
#include "ui/dialogs/dialog_fixture.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_account.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/shared_widgets.h"

namespace {

using Field = LoginPageModel::Field;
using Shake = LoginPageModel::Shake;

class AccountDialog : public DialogFixture {
 protected:
  // The texts read as their keys and default texts, whatever an earlier test loaded.
  LocalTexts noTexts;
  void SetUp() override {
    DialogFixture::SetUp();
    installAccountDialog();
    Dizezo::userInfo.reset();
    Dizezo::rememberAccount = false;
    Dizezo::accountInfo.clear();
    start();
  }
  void TearDown() override {
    Dizezo::loginDialog = nullptr;
    KitAccount::install(nullptr);
    Dizezo::accessToken.clear();
    Dizezo::ptid = 0;
    DialogFixture::TearDown();
  }

  // Opens the dialog as Dizezo::showLogin does and returns it.
  LoginPage* openDialog() {
    result_ = Dizezo::showLogin(window);
    settle();
    return dialog();
  }
  LoginPage* dialog() const { return root()->overlay()->findChild<LoginPage*>(); }

  void useStandIn() {
    standIn_ = std::make_unique<StandInProcess>();
    ASSERT_TRUE(standIn_->running()) << standIn_->error();
    Dizezo::config.loginHost = standIn_->accountHost();
    Dizezo::config.appHost = standIn_->appHost();
  }

  // The texts of a view and everything in it.
  static QStringList textsIn(QWidget* view) {
    QStringList out;
    for (auto* t : view->findChildren<AutoSizeText*>()) out << t->text();
    return out;
  }

  // Types as the user does, each key an edit of the field, so textEdited fires.
  void type(LoginPage* page, Field field, const QString& text) {
    QLineEdit* edit = page->field(field)->lineEdit();
    edit->setFocus();
    edit->clear();
    QTest::keyClicks(edit, text);
  }

  // The sign-up page filled in as the user does, the focus in its last field.
  void fillSignUp(LoginPage* page) {
    page->model()->setTabIndex(1);
    settle();
    type(page, Field::signupName, "Hunter");
    type(page, Field::signupEmail, "hunter@example.com");
    type(page, Field::signupPassword, "Hunter2024");
    type(page, Field::signupConfirm, "Hunter2024");
    page->field(Field::signupConfirm)->lineEdit()->setFocus();
    settle();
  }
  // Signed in with an e-mail account.
  static void signInByEmail() {
    UserBaseInfo info;
    info.email = "hunter@example.com";
    info.binds = {1};
    Dizezo::userInfo = info;
    Dizezo::accessToken = "token";
  }
  // Keys as the window gets them, one after the other; the event loop turns after the last.
  void pressKeys(std::initializer_list<int> keys) {
    for (const int k : keys) pressKey(k);
    settle(2);
  }
  int requestsTo(const std::string& path) {
    int n = 0;
    for (const auto& r : standIn_->requests()) n += r["path"] == path ? 1 : 0;
    return n;
  }
  // The account service dialogs shown over the account dialog.
  std::size_t questionsShown() const { return entries().size() - 1; }

  QFuture<DialogResult> result_;
  std::unique_ptr<StandInProcess> standIn_;
};

TEST_F(AccountDialog, MessagesComeWithASubmitFollowTheTypingAndMoveNothing) {
  LoginPage* page = openDialog();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->model()->status(), LoginPageStatus::Login);
  EXPECT_EQ(page->tabBar()->currentIndex(), 0);
  // Nothing typed is nothing wrong yet: no message before a submit.
  for (const Field f : {Field::loginEmail, Field::loginPassword, Field::signupName})
    EXPECT_EQ(page->field(f)->error(), "");
  QWidget* signIn = page->control("signIn");
  const QPoint placed = signIn->mapTo(page, QPoint());

  tap(signIn);
  EXPECT_EQ(page->field(Field::loginEmail)->error(), "请输入电子邮箱");
  EXPECT_EQ(page->field(Field::loginPassword)->error(), "请输入密码");
  EXPECT_EQ(page->field(Field::signupName)->error(), "");  // the other tab's form was not sent
  // From then on each message follows the text as it is typed; the form below stays in place, so
  // a click aimed at a button lands on it.
  type(page, Field::loginEmail, "hunter@example");
  EXPECT_EQ(page->field(Field::loginEmail)->error(), "电子邮箱地址格式错误");
  type(page, Field::loginEmail, "hunter@example.com");
  EXPECT_EQ(page->field(Field::loginEmail)->error(), "");
  EXPECT_EQ(page->field(Field::loginPassword)->error(), "请输入密码");
  settle();
  EXPECT_EQ(signIn->mapTo(page, QPoint()), placed);
  EXPECT_EQ(page->backdrop()->captures(), 1);
  EXPECT_FALSE(page->backdrop()->blurred().isNull());

  // The close button hands back cancel.
  tap(page->closeButton());
  settle();
  ASSERT_TRUE(result_.isFinished());
  EXPECT_EQ(result_.result().action(), DialogAction::cancel);
  EXPECT_EQ(dialog(), nullptr);
}

// The desktop offers no outside sign-in, so no heading stands over an empty space for one.
TEST_F(AccountDialog, TheSignInPageHasNoHeadingOverNothing) {
  LoginPage* page = openDialog();
  ASSERT_NE(page, nullptr);
  ASSERT_NE(page->control("signIn"), nullptr);
  for (const OutlinedText* text : page->findChildren<OutlinedText*>())
    EXPECT_NE(text->text(), QString::fromUtf8("第三方登录"));
  EXPECT_FALSE(textsIn(page).contains(QString::fromUtf8("第三方登录")));
}

TEST_F(AccountDialog, ARejectedSubmitShakesForFourSweepsEachTime) {
  LoginPage* page = openDialog();
  type(page, Field::loginEmail, "hunter@example");
  tap(page->control("signIn"));
  AnimationShake* shake = page->shakeOf(Shake::login);
  EXPECT_TRUE(shake->running());
  // The message follows the text as it was at the rebuild.
  EXPECT_EQ(page->field(Field::loginEmail)->error(), "电子邮箱地址格式错误");
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shake->running(); }, 3000));
  EXPECT_EQ(shake->sweepsDone(), 4);
  EXPECT_FALSE(page->model()->shaking(Shake::login));
  EXPECT_EQ(shake->offset(), 0);
  tap(page->control("signIn"));
  EXPECT_TRUE(shake->running());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !shake->running(); }, 3000));
  EXPECT_EQ(shake->sweepsDone(), 8);
  // What was typed stays.
  EXPECT_EQ(page->field(Field::loginEmail)->lineEdit()->text(), "hunter@example");
}

TEST_F(AccountDialog, TheBusyLayerBlocksEveryControlCloseIncluded) {
  useStandIn();
  standIn_->script({{"path", "/login"}, {"delayMs", 400}});
  LoginPage* page = openDialog();
  type(page, Field::loginEmail, "hunter@example.com");
  type(page, Field::loginPassword, "Wrong1pass");
  tap(page->control("signIn"));
  ASSERT_TRUE(page->model()->loading());
  EXPECT_TRUE(page->busyLayer()->isVisible());
  // A tap where the close button is lands on the busy layer.
  const QPoint closeCentre = page->closeButton()->mapTo(page, page->closeButton()->rect().center());
  EXPECT_EQ(page->childAt(closeCentre), page->busyLayer());
  tapAt(page, closeCentre);
  escape();
  settle();
  EXPECT_FALSE(result_.isFinished());
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->model()->loading(); }, 10000));
  EXPECT_FALSE(page->busyLayer()->isVisible());
  EXPECT_NE(dialog(), nullptr);  // refused: it stays
}

TEST_F(AccountDialog, BackButtonOnlyWhereThereIsAPageToGoBackTo) {
  UserBaseInfo info;
  info.nickName = "Hunter";
  info.email = "hunter@example.com";
  info.binds = {1};
  Dizezo::userInfo = info;
  LoginPage* page = openDialog();
  LoginPageModel* m = page->model();
  EXPECT_FALSE(page->backButton()->isVisible());
  tap(page->control("forgotPassword"));
  EXPECT_EQ(m->status(), LoginPageStatus::Recovery);
  EXPECT_TRUE(page->backButton()->isVisible());
  tap(page->backButton());
  EXPECT_EQ(m->status(), LoginPageStatus::Login);
  EXPECT_FALSE(page->backButton()->isVisible());
  EXPECT_EQ(page->tabBar()->currentIndex(), 0);
  tap(page->closeButton());
  settle();

  // Signed in: the account information, then binding and password change with their back.
  Dizezo::accessToken = "token";
  page = openDialog();
  m = page->model();
  EXPECT_EQ(m->status(), LoginPageStatus::Online);
  EXPECT_FALSE(page->backButton()->isVisible());
  tap(page->control("modifyPassword"));
  EXPECT_EQ(m->status(), LoginPageStatus::Reset);
  EXPECT_TRUE(page->backButton()->isVisible());
  tap(page->backButton());
  EXPECT_EQ(m->status(), LoginPageStatus::Online);
}

TEST_F(AccountDialog, ThePasswordChangePagesEyesAreIndependent) {
  signInByEmail();
  LoginPage* page = openDialog();
  page->model()->openReset();
  const Field fields[] = {Field::modifyOld, Field::modify, Field::modifyConfirm};
  for (const Field f : fields) EXPECT_TRUE(page->field(f)->obscured());
  tap(page->field(Field::modify)->eye());
  EXPECT_TRUE(page->field(Field::modifyOld)->obscured());
  EXPECT_FALSE(page->field(Field::modify)->obscured());
  EXPECT_TRUE(page->field(Field::modifyConfirm)->obscured());
  tap(page->field(Field::modifyConfirm)->eye());
  tap(page->field(Field::modify)->eye());
  EXPECT_TRUE(page->field(Field::modifyOld)->obscured());
  EXPECT_TRUE(page->field(Field::modify)->obscured());
  EXPECT_FALSE(page->field(Field::modifyConfirm)->obscured());
}

TEST_F(AccountDialog, BoundChannelsShowTheirRows) {
  Dizezo::accessToken = "token";
  Dizezo::ptid = 0;
  UserBaseInfo info;
  info.nickName = "Hunter";
  info.email = "hunter@example.com";
  info.binds = {1};
  Dizezo::userInfo = info;
  LoginPage* page = openDialog();
  EXPECT_TRUE(textsIn(page->control("bindRow1")).contains("hunter@example.com"));
  EXPECT_TRUE(textsIn(page->control("bindRow2")).contains("去绑定"));
  EXPECT_TRUE(textsIn(page->control("bindRow4")).contains("去绑定"));
  EXPECT_NE(qobject_cast<TapArea*>(page->control("bindRow2")), nullptr);
  EXPECT_EQ(qobject_cast<TapArea*>(page->control("bindRow1")), nullptr);
  EXPECT_NE(page->control("modifyPassword"), nullptr);
  EXPECT_EQ(page->findChild<QLabel*>("userPtid")->text(), "UID: 0");
  tap(page->closeButton());
  settle();

  info.email.reset();
  info.binds = {2, 4};
  Dizezo::userInfo = info;
  page = openDialog();
  EXPECT_TRUE(textsIn(page->control("bindRow1")).contains("去绑定"));
  EXPECT_TRUE(textsIn(page->control("bindRow2")).contains("已绑定"));
  EXPECT_TRUE(textsIn(page->control("bindRow4")).contains("已绑定"));
  EXPECT_EQ(page->control("modifyPassword"), nullptr);
  tap(page->control("bindRow1"));
  EXPECT_EQ(page->model()->status(), LoginPageStatus::BindEmail);
  // The binding page asks for its values once the user sends it.
  EXPECT_EQ(page->field(Field::signupEmail)->error(), "");
  tap(page->control("bindEmail"));
  EXPECT_EQ(page->field(Field::signupEmail)->error(), "请输入电子邮箱");
}

TEST_F(AccountDialog, TheKitsSignInPromptOpensItAndASignInRefreshesTheViews) {
  useStandIn();
  QWidget* prompt = shared_widgets::buildNotLogin();
  prompt->setParent(root());
  prompt->setGeometry(0, 0, 300, 200);
  prompt->show();
  tap(prompt->findChild<TapArea*>() ? static_cast<QWidget*>(prompt->findChild<TapArea*>()) : prompt);
  settle();
  LoginPage* page = dialog();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->model()->status(), LoginPageStatus::Login);
  delete prompt;

  const int refreshes = root()->refreshCount();
  type(page, Field::loginEmail, "hunter@example.com");
  type(page, Field::loginPassword, "Hunter2024");
  tap(page->control("signIn"));
  ASSERT_TRUE(QTest::qWaitFor([&] { return dialog() == nullptr; }, 10000));
  EXPECT_TRUE(Dizezo::isLogin());
  ASSERT_TRUE(QTest::qWaitFor([&] { return root()->refreshCount() > refreshes; }, 3000));
}

TEST(AccountDialogParts, BubbleIndicatorGeometryAndLerp) {
  const BubbleTabIndicator tabs = BubbleTabIndicator::signInTabs();
  // From x0 − 80, w + 160 wide, centred on the bar's height (not offset by y0), less the insets.
  EXPECT_EQ(tabs.indicatorRect({10, 7}, {135, 50}, Qt::LeftToRight), QRectF(-65, 5, 285, 40));
  BubbleTabIndicator label = tabs;
  label.sizeMode = BubbleTabIndicator::SizeMode::label;
  EXPECT_EQ(label.indicatorRect({10, 0}, {135, 50}, Qt::LeftToRight), QRectF(-78, 3, 311, 44));

  BubbleTabIndicator other;
  other.insets = QMarginsF(15, 10, 15, 10);
  EXPECT_FALSE(tabs.lerpFrom(nullptr, 0.5).has_value());
  const auto mid = tabs.lerpTo(&other, 0.5);
  ASSERT_TRUE(mid.has_value());
  EXPECT_EQ(mid->insets, QMarginsF(10, 5, 10, 5));
  EXPECT_EQ(mid->padding, QMarginsF(4, 1, 4, 1));
  EXPECT_EQ(mid->height, 20);
  EXPECT_EQ(mid->sizeMode, BubbleTabIndicator::SizeMode::label);
  EXPECT_EQ(tabs.lerpFrom(&other, 1.0)->insets, tabs.insets);
}

TEST(AccountDialogParts, GaussianBlurKeepsFlatColourAndSpreadsAnEdge) {
  QImage flat(40, 30, QImage::Format_ARGB32_Premultiplied);
  flat.fill(QColor(100, 150, 200));
  const QImage blurredFlat = FrostedBackdrop::gaussianBlur(flat, 2.5);
  EXPECT_EQ(blurredFlat.pixelColor(20, 15), QColor(100, 150, 200));
  EXPECT_EQ(blurredFlat.pixelColor(0, 0), QColor(100, 150, 200));

  QImage edge(40, 10, QImage::Format_ARGB32_Premultiplied);
  edge.fill(Qt::black);
  for (int y = 0; y < 10; ++y)
    for (int x = 20; x < 40; ++x) edge.setPixelColor(x, y, Qt::white);
  const QImage soft = FrostedBackdrop::gaussianBlur(edge, 2.5);
  EXPECT_EQ(soft.pixelColor(5, 5).red(), 0);
  EXPECT_EQ(soft.pixelColor(35, 5).red(), 255);
  EXPECT_GT(soft.pixelColor(19, 5).red(), 60);
  EXPECT_LT(soft.pixelColor(19, 5).red(), 128);
  EXPECT_GT(soft.pixelColor(20, 5).red(), 128);
}

// A scroll bar shows only where something scrolls, and then in the kit's look: not on the sign-in
// page, the longer sign-up page or the question that confirms the address in a window of
// 1280 × 800, where all of them fit (the question's text whole, not cut at 200 pixels); on the
// sign-up page in the lowest window.
TEST_F(AccountDialog, ScrollBarsOnlyWhereSomethingScrolls) {
  LoginPage* page = openDialog();
  ASSERT_NE(page, nullptr);
  EXPECT_TRUE(shownScrollBars(page).empty()) << "sign in";
  page->model()->setTabIndex(1);
  settle();
  EXPECT_TRUE(shownScrollBars(page).empty()) << "sign up";
  page->model()->setTabIndex(0);
  settle();
  EXPECT_TRUE(shownScrollBars(page).empty()) << "sign in after sign up";

  fillSignUp(page);
  pressKeys({Qt::Key_Return});
  ASSERT_EQ(questionsShown(), 1U);
  auto* question = root()->overlay()->findChild<account_dialogs::ServiceDialogFrame*>();
  ASSERT_NE(question, nullptr);
  EXPECT_TRUE(shownScrollBars(question).empty()) << "the whole question shows";

  // The lowest window there is: the question still fits, the sign-up page scrolls.
  window->resize(700, 400);
  settle();
  EXPECT_TRUE(shownScrollBars(question).empty()) << "the whole question shows";
  const std::vector<QScrollBar*> bars = shownScrollBars(page);
  ASSERT_EQ(bars.size(), 1U);
  EXPECT_GT(bars.front()->maximum(), 0);
  EXPECT_TRUE(themedThumb(bars.front())) << thumbColour(bars.front()).name(QColor::HexArgb).toStdString();
}

TEST_F(AccountDialog, SignUpByTheKeyboardAsksOnceAndSendsOnce) {
  useStandIn();
  standIn_->script({{"path", "/registerEmail"}, {"delayMs", 300}});
  LoginPage* page = openDialog();
  fillSignUp(page);

  // Enter in the last field asks to confirm the address; the next Enter answers that question,
  // not the field under it; a third one, while the request runs, does nothing.
  pressKeys({Qt::Key_Return});
  ASSERT_EQ(questionsShown(), 1u);
  pressKeys({Qt::Key_Return});
  EXPECT_TRUE(page->model()->loading());
  pressKeys({Qt::Key_Return});
  ASSERT_TRUE(QTest::qWaitFor([&] { return !page->model()->loading(); }, 10000));
  settle();
  EXPECT_EQ(requestsTo("/registerEmail"), 1);
  // At most the notice that the mail went out; never a second question.
  EXPECT_LE(questionsShown(), 1u);
}

// Signing out asks first, and the question opens on cancel: an Enter that comes right after the
// one that asked (or a stray one) keeps the user signed in, and only the confirming button, reached
// on purpose, signs out.
TEST_F(AccountDialog, SignOutByTheKeyboardAsksOnceAndEnterKeepsTheSignIn) {
  const struct {
    const char* name;
    bool atOnce;
  } cases[] = {{"one key at a time", false}, {"both keys at once", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    signInByEmail();
    LoginPage* page = openDialog();
    ASSERT_NE(page->control("logout"), nullptr);
    page->control("logout")->setFocus(Qt::TabFocusReason);
    settle();
    if (c.atOnce) {
      for (const int k : {Qt::Key_Return, Qt::Key_Return}) pressKey(k);
      settle();
    } else {
      pressKeys({Qt::Key_Return});
      // One "sign out?" question, holding the keyboard on its cancel button.
      ASSERT_EQ(questionsShown(), 1u);
      QWidget* question = entries().back();
      ASSERT_TRUE(question->isAncestorOf(QApplication::focusWidget()));
      EXPECT_EQ(QApplication::focusWidget()->objectName(), "cancel");
      pressKeys({Qt::Key_Return});
    }
    // The question was answered with cancel, once: still signed in, the account dialog open.
    ASSERT_TRUE(QTest::qWaitFor([&] { return questionsShown() == 0; }, 3000));
    EXPECT_FALSE(result_.isFinished());
    EXPECT_TRUE(Dizezo::isLogin());

    // Asked again, Tab to OK and Enter signs out.
    page->control("logout")->setFocus(Qt::TabFocusReason);
    pressKeys({Qt::Key_Return});
    ASSERT_EQ(questionsShown(), 1u);
    QWidget* ok = entries().back()->findChild<QWidget*>("ok");
    ASSERT_NE(ok, nullptr);
    for (int i = 0; i < 4 && QApplication::focusWidget() != ok; ++i) pressKeys({Qt::Key_Tab});
    ASSERT_EQ(QApplication::focusWidget(), ok);
    pressKeys({Qt::Key_Return});
    ASSERT_TRUE(QTest::qWaitFor([&] { return result_.isFinished(); }, 3000));
    EXPECT_EQ(result_.result().action(), DialogAction::ok);
    EXPECT_FALSE(Dizezo::isLogin());
    EXPECT_TRUE(QTest::qWaitFor([&] { return entries().empty(); }, 2000));
  }
}

}  // namespace
