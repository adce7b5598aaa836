/*
 * The account dialog's view, three full-size layers in creation order: the frosted backdrop, the
 * scrolling column (header and page stack) wrapped in a back-button overrider, and the busy layer.
 * The model's changed signal drives refresh, which builds the status page once through pageFor,
 * shows it alone, and syncs the tab, the remember box, the texts, the eyes, the messages, the
 * shakes and the busy layer. The model's done signal pops the dialog route, or hides the page when
 * there is none. show captures the backdrop before the dialog covers the window and completes a
 * future with the result.
 */
#include "features/pages/account/login_page.h"

#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include "base/sdk/service/completion.h"
#include "features/pages/account/account_service_dialogs.h"
#include "features/pages/account/animation_shake.h"
#include "features/pages/account/bubble_tab_indicator.h"
#include "features/pages/account/frosted_backdrop.h"
#include "features/pages/account/login_page_style.h"
#include "ui/dialogs/dialog_route.h"
#include "ui/kit/back_button_overrider.h"
#include "ui/kit/controls_check_box.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme_palette.h"
#include "ui/shell/app_op.h"
#include "ui/shell/overlay_layer.h"
#include "ui/shell/spinners.h"

namespace {

// Shows `current` of the stack and sizes the stack by it alone: a stack is as large as its largest
// page, so the sign-in page would scroll on into the room the longer sign-up page takes.
void showOnly(QStackedWidget* stack, QWidget* current) {
  // Ignored lets the stack leave out the hidden pages' size hints; Preferred restores the current
  // page's.
  for (int i = 0; i < stack->count(); ++i) {
    QWidget* page = stack->widget(i);
    page->setSizePolicy(page == current ? QSizePolicy::Preferred : QSizePolicy::Ignored,
                        page == current ? QSizePolicy::Preferred : QSizePolicy::Ignored);
  }
  // Setting the current widget only when it differs avoids a needless switch on every refresh.
  if (stack->currentWidget() != current) stack->setCurrentWidget(current);
  // The stack must recompute its hint now that the policies have changed.
  stack->updateGeometry();
}

// A white circle with a black icon in its middle, a faint shadow under it.
class CircleButton : public QWidget {
 public:
  CircleButton(StandardIcon icon, std::function<void()> onTap) : icon_(icon), onTap_(std::move(onTap)) {
    setFixedSize(st::loginPage.circleButton, st::loginPage.circleButton);
    setCursor(Qt::PointingHandCursor);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    const LoginPageStyle& st = st::loginPage;
    const qreal inset = st.circleInset;
    // The shadow is the same circle lowered by circleShadowDrop and drawn first, so the face
    // covers all of it but its lower rim.
    const QRectF face = QRectF(rect()).adjusted(inset, inset, -inset, -inset);
    p.setBrush(palette::accountShadowFaint);
    p.drawEllipse(face.translated(0, st.circleShadowDrop));
    p.setBrush(palette::accountField);
    p.drawEllipse(face);
    // The glyph is centred: a 40 button with a 24 glyph puts it at (8, 8).
    const qreal glyphAt = (st.circleButton - st.circleGlyph) / 2.0;
    paintStandardIcon(p, QRectF(glyphAt, glyphAt, st.circleGlyph, st.circleGlyph), icon_,
                      palette::textOnLight);
  }
  void mousePressEvent(QMouseEvent*) override { pressed_ = true; }
  void mouseReleaseEvent(QMouseEvent* event) override;

 private:
  StandardIcon icon_;
  std::function<void()> onTap_;
  bool pressed_ = false;
};

// The grey layer of a request in flight: it takes every press, and the keyboard focus.
class BusyLayer : public QWidget {
 public:
  BusyLayer() {
    // Strong focus, together with setFocus in refresh, sends the keyboard here; focusNextPrevChild
    // returning false keeps Tab from moving focus away.
    setFocusPolicy(Qt::StrongFocus);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new CircularProgress, 0, Qt::AlignCenter);
  }

 protected:
  void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), palette::frostedVeil); }
  // Accepting presses, releases and keys keeps them from passing on to the page under the layer.
  void mousePressEvent(QMouseEvent* e) override { e->accept(); }
  void mouseReleaseEvent(QMouseEvent* e) override { e->accept(); }
  void keyPressEvent(QKeyEvent* e) override { e->accept(); }
  bool focusNextPrevChild(bool) override { return false; }
};

}  // namespace

void CircleButton::mouseReleaseEvent(QMouseEvent*) {
  if (pressed_ && onTap_) onTap_();
  pressed_ = false;
}

LoginPage::LoginPage(LoginPageStatus status, std::shared_ptr<AccountDialogs> dialogs, QWidget* parent)
    : QWidget(parent), model_(new LoginPageModel(status, std::move(dialogs), this)) {
  setObjectName("loginPage");
  // The page passes itself as the entry, so the capture stops at the overlay entry holding this
  // dialog.
  backdrop_ = new FrostedBackdrop(this, this);

  column_ = new QWidget;
  column_->setAttribute(Qt::WA_TranslucentBackground);
  auto* columnLayout = new QVBoxLayout(column_);
  kit_detail::flush(columnLayout);
  columnLayout->addWidget(buildHeader());
  pages_ = new QStackedWidget;
  // The stack takes all the height the header leaves.
  columnLayout->addWidget(pages_, 1);

  scroll_ = new QScrollArea;
  scroll_->setFrameShape(QFrame::NoFrame);
  // A resizable widget makes the column follow the viewport's width, so only vertical scrolling
  // remains.
  scroll_->setWidgetResizable(true);
  scroll_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  // The column scrolls only in windows lower than it, with the kit's bar.
  scroll_->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
  scroll_->setWidget(column_);
  content_ = new BackButtonOverrider(scroll_, [this] {
    // The back action closes the dialog like its close button; nothing while busy.
    model_->close();
    return true;
  });
  // The overrider is reparented after it is built; resizeEvent gives it its geometry.
  content_->setParent(this);

  busy_ = new BusyLayer;
  busy_->setParent(this);
  // It stays hidden until the model reports loading.
  busy_->hide();

  connect(model_, &LoginPageModel::changed, this, &LoginPage::refresh);
  connect(model_, &LoginPageModel::done, this, [this](const DialogResult& result) {
    // A page shown outside any dialog route simply hides.
    if (!DialogRoute::pop(this, result)) hide();
  });
  // The first refresh builds and shows the page of the initial status.
  refresh();
}

QFuture<DialogResult> LoginPage::show(QWidget* context, LoginPageStatus status) {
  Completion<DialogResult> done;
  OverlayLayer* layer = OverlayLayer::of(context);
  // Without an overlay layer no page is created and the future is already finished with cancel.
  if (!layer) {
    done.finish(DialogResult(DialogAction::cancel));
    return done.future();
  }
  auto* page = new LoginPage(status, std::make_shared<WidgetAccountDialogs>(context));
  // The picture of the window as it is, before the dialog covers it.
  page->backdrop_->capture(layer, layer->size());
  AppOp::showDialogWidget(
      page,
      [done](int action, std::any) {
        // Action 1 maps to ok, every other action to cancel; the payload is ignored.
        done.finish(DialogResult(action == 1 ? DialogAction::ok : DialogAction::cancel));
      },
      context);
  return done.future();
}

QWidget* LoginPage::buildHeader() {
  auto* header = new QWidget;
  auto* row = new QHBoxLayout(header);
  row->setContentsMargins(st::loginPage.headerPadding);
  back_ = new CircleButton(StandardIcon::arrowLeft, [this] { model_->back(); });
  back_->setAccessibleName("back");
  close_ = new CircleButton(StandardIcon::close, [this] { model_->close(); });
  close_->setAccessibleName("close");
  row->addWidget(back_);
  row->addStretch(1);
  row->addWidget(close_);
  return header;
}

QWidget* LoginPage::pageFor(LoginPageStatus status) {
  // Each status page is built once and cached; later calls return the same widget.
  if (auto it = built_.find(status); it != built_.end()) return it->second;
  QWidget* page = nullptr;
  switch (status) {
    case LoginPageStatus::Login:
      page = buildSignPages();
      break;
    case LoginPageStatus::Online:
      page = buildOnlineInfo();
      break;
    case LoginPageStatus::BindEmail:
      page = buildBindEmail();
      break;
    case LoginPageStatus::Reset:
      page = buildResetPassword();
      break;
    case LoginPageStatus::Recovery:
      page = buildRecoveryPassword();
      break;
  }
  // The page stays in the stack for the dialog's life; showOnly picks which one is seen.
  pages_->addWidget(page);
  built_[status] = page;
  return page;
}

QWidget* LoginPage::currentPage() const {
  return pages_->currentWidget();
}

AccountFormField* LoginPage::field(Field f) const {
  const auto it = fields_.find(f);
  return it == fields_.end() ? nullptr : it->second;
}

AnimationShake* LoginPage::shakeOf(LoginPageModel::Shake shake) const {
  const auto it = shakes_.find(shake);
  if (it == shakes_.end()) return nullptr;
  // The one on the current page, when several pages share the flag.
  for (AnimationShake* s : it->second) {
    // When several buttons share a flag, the one on the shown page wins; otherwise the first
    // registered, and nullptr for an empty list.
    if (s->isVisibleTo(const_cast<LoginPage*>(this))) return s;
  }
  return it->second.empty() ? nullptr : it->second.front();
}

QWidget* LoginPage::control(const QString& name) const {
  const auto it = controls_.find(name);
  // A QPointer turns a control that has since been deleted, such as an account row rebuilt by
  // refresh, into nullptr.
  return it == controls_.end() ? nullptr : it->second.data();
}

AccountFormField* LoginPage::makeField(Field f, AccountFormField::Options options,
                                       std::optional<LoginPageModel::Eye> eye) {
  // The password flag follows the eye alone, whatever the options passed in said.
  options.password = eye.has_value();
  auto* view = new AccountFormField(
      options,
      [this, f](const QString& text) {
        model_->setText(f, text);
        // Messages follow the typing (the confirmation's follows the password too).
        showErrors();
      },
      [this, eye] {
        if (eye) model_->toggle(*eye);
      });
  // A field built late starts from the text the model already holds.
  view->syncText(model_->text(f));
  // The bind page takes over the sign-up page's fields of the same texts: the latest view wins.
  fields_[f] = view;
  eyes_[f] = eye;
  return view;
}

QWidget* LoginPage::shaking(LoginPageModel::Shake shake, QWidget* button) {
  auto* view = new AnimationShake(button, [this, shake] { model_->shakeEnded(shake); });
  // Several buttons can register under one flag; refresh shakes the visible ones.
  shakes_[shake].push_back(view);
  return view;
}

QWidget* LoginPage::named(const QString& name, QWidget* view) {
  view->setObjectName(name);
  // A later control with the same name replaces the earlier one in the lookup.
  controls_[name] = view;
  return view;
}

void LoginPage::refresh() {
  back_->setVisible(model_->hasBack());
  QWidget* page = pageFor(model_->status());
  // The account page is rebuilt on every refresh, including the one right after pageFor first
  // built it.
  if (model_->status() == LoginPageStatus::Online) buildOnlineInfo();
  showOnly(pages_, page);
  // Whenever the tab bar exists, signPages_ is used with it, so the two are expected to be set
  // together.
  if (tabBar_) {
    tabBar_->setCurrentIndex(model_->tabIndex());
    showOnly(signPages_, signPages_->widget(model_->tabIndex()));
  }
  if (remember_) remember_->setValue(model_->rememberAccount());
  for (auto& [f, view] : fields_) {
    view->syncText(model_->text(f));
    // Only fields made with an eye have their obscured state synced.
    if (const auto& eye = eyes_[f]) view->setObscured(model_->obscured(*eye));
  }
  showErrors();
  for (auto& [flag, views] : shakes_) {
    if (!model_->shaking(flag)) continue;
    for (AnimationShake* s : views) {
      // Only the shaking buttons on the shown page move, or every one of them while the page
      // itself is not visible yet.
      if (s->isVisibleTo(this) || !isVisible()) s->setShake(true);
    }
  }
  const bool busy = model_->loading();
  // The layer toggles only on a change; raising and focusing it puts it above the content and
  // gives it the keys.
  if (busy != busy_->isVisible()) {
    busy_->setVisible(busy);
    if (busy) {
      busy_->raise();
      busy_->setFocus();
    }
  }
}

void LoginPage::showErrors() {
  // Each field's message comes from the model's current view of its text.
  for (auto& [f, view] : fields_) view->setError(model_->shownError(f));
}

void LoginPage::resizeEvent(QResizeEvent*) {
  // All three layers cover the page; the busy layer stays on top because it was created last and
  // is raised when shown.
  backdrop_->setGeometry(rect());
  content_->setGeometry(rect());
  busy_->setGeometry(rect());
}

#include "moc_login_page.cpp"
