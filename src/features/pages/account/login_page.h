// The account dialog: one full-window overlay entry over a frosted picture of the window, with
// the header (back on the pages that have one, close), the page of its status (the sign-in and
// sign-up tabs, the account information, e-mail binding, password change or recovery) and,
// while a request is in flight, a grey busy layer that blocks every control, close included.
//
// The view shows a LoginPageModel: it builds each page once, keeps the text fields (so typing
// keeps its cursor and focus), and refreshes everything else on the model's `changed`: field
// messages, eye toggles, shakes, the remember box, the tab, the page and the busy layer. The
// account information page is rebuilt from the service client's record at every refresh.
#pragma once

#include <QtCore/QFuture>
#include <QtCore/QPointer>
#include <QtWidgets/QWidget>

#include <map>
#include <memory>
#include <optional>

#include "base/sdk/service/user_base_info.h"
#include "domain/account/login_page_model.h"
#include "features/pages/account/account_form_field.h"

class AccountDialogs;
class AnimationShake;
class BubbleTabBar;
class FrostedBackdrop;
class ImageView;
class QScrollArea;
class QStackedWidget;
class QVBoxLayout;
class SharedCheckBox;

class LoginPage : public QWidget {
  Q_OBJECT

 public:
  using Field = LoginPageModel::Field;

  LoginPage(LoginPageStatus status, std::shared_ptr<AccountDialogs> dialogs, QWidget* parent = nullptr);

  // Opens the dialog over the window of `context` and completes with its result (cancel when it
  // closed without one). The frosted picture is taken before the dialog shows.
  static QFuture<DialogResult> show(QWidget* context, LoginPageStatus status);

  // --- Builders the main drawer shares ----------------------------------------------------------
  // The account's picture: 60 × 60 in a circle, 10 above and 20 below; the anonymous icon for no
  // account or no picture, and while the picture loads (or when it fails). Pictures load only
  // over http or https.
  static QWidget* buildUserIcon(const std::optional<UserBaseInfo>& info);
  // The nickname: bold 16 in one line, shrinking down to 6 to fit, centred.
  static QWidget* buildUserName(const UserBaseInfo& info);
  // "UID: " and the signed-in user's id, 9 px, black at 45 %, centred.
  static QWidget* buildUserPTID();
  // The anonymous picture ("icon_anonymous"), decoded once.
  static QImage imgIconAnonymous();

  LoginPageModel* model() const { return model_; }
  FrostedBackdrop* backdrop() const { return backdrop_; }
  // What tests and tools reach: the field of a text, the header buttons, the busy layer...
  AccountFormField* field(Field field) const;
  QWidget* backButton() const { return back_; }
  QWidget* closeButton() const { return close_; }
  QWidget* busyLayer() const { return busy_; }
  AnimationShake* shakeOf(LoginPageModel::Shake shake) const;
  BubbleTabBar* tabBar() const { return tabBar_; }
  QWidget* currentPage() const;
  // The named control of the current page ("signIn", "remember", "forgotPassword", "signUp",
  // "bindEmail", "refreshBinding", "changePassword", "recover", "modifyPassword",
  // "deleteAccount", "logout", "bindRow1" … "bindRow4"), or nullptr.
  QWidget* control(const QString& name) const;

 protected:
  void resizeEvent(QResizeEvent* event) override;

 private:
  void refresh();
  // Every field's message, worked out from the texts as they are now.
  void showErrors();
  QWidget* pageFor(LoginPageStatus status);
  QWidget* buildHeader();
  QWidget* buildSignPages();
  QWidget* buildSignIn();
  QWidget* buildSignUp();
  QWidget* buildOnlineInfo();
  QWidget* buildBindEmail();
  QWidget* buildResetPassword();
  QWidget* buildRecoveryPassword();
  QWidget* buildComment(const QString& text, QWidget* page);
  // A text field bound to a model field, created once.
  AccountFormField* makeField(Field field, AccountFormField::Options options,
                              std::optional<LoginPageModel::Eye> eye = std::nullopt);
  QWidget* shaking(LoginPageModel::Shake shake, QWidget* button);
  QWidget* named(const QString& name, QWidget* view);

  LoginPageModel* model_;
  FrostedBackdrop* backdrop_;
  QWidget* content_;
  QScrollArea* scroll_;
  QWidget* column_;
  QWidget* back_ = nullptr;
  QWidget* close_ = nullptr;
  QStackedWidget* pages_;
  QStackedWidget* signPages_ = nullptr;
  BubbleTabBar* tabBar_ = nullptr;
  SharedCheckBox* remember_ = nullptr;
  QWidget* busy_;
  QWidget* onlinePage_ = nullptr;
  QVBoxLayout* onlineColumn_ = nullptr;
  std::map<LoginPageStatus, QWidget*> built_;
  std::map<Field, AccountFormField*> fields_;
  std::map<Field, std::optional<LoginPageModel::Eye>> eyes_;
  std::map<LoginPageModel::Shake, std::vector<AnimationShake*>> shakes_;
  std::map<QString, QPointer<QWidget>> controls_;
};
