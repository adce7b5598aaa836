/*
 * Builds and shows the account dialog's service panels: a question, a notice and the
 * account-deletion confirmation, each a rounded Panel holding content over a row of text buttons.
 * A ServiceDialogFrame centres the panel and turns a press and release beside it into an outside
 * action. showFrame wraps the frame in a BackButtonOverrider that runs the same action on back,
 * and hands it to AppOp as a dialog route. Buttons close the route through closeRoute with an
 * action number, and the route's done callback finishes the Completion whose future the caller
 * holds.
 */
#include "features/pages/account/account_service_dialogs.h"

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtGui/QMouseEvent>
#include <QtGui/QPainter>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLineEdit>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <memory>

#include "base/sdk/service/completion.h"
#include "domain/account/account_deletion.h"
#include "domain/account/account_texts.h"
#include "ui/dialogs/dialog_route.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/back_button_overrider.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/html_fragment.h"
#include "ui/kit/html_text_view.h"
#include "ui/kit/key_activation.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/text_style.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/theme_tokens.h"
#include "ui/shell/app_op.h"

namespace {

// The service's dialogs over the account dialog (questions, messages, deleting the account).
struct AccountServiceDialogStyle {
  int maxPanelWidth = 400;
  int windowMarginH = 80;  // the panel is at most this much narrower than the window
  int windowMarginV = 48;  // and this much lower
  qreal panelRadius = 4;
  QMargins panelPadding{24, 20, 8, 8};
  int panelGap = 12;  // between the content and the buttons
  int buttonTextPx = tok::textLarge;
  qreal buttonMinTextPx = tok::textSmall;
  QSize buttonMinSize{64, 36};
  int htmlTextPx = 18;
  int deleteHeight = 260;  // the delete-account content
  QMargins deletePadding{20, 55, 20, 0};
  int warningTextPx = tok::textLarge;  // the two warnings above the word to type
  qreal warningMinTextPx = tok::textSmall;
  int cautionHeight = 45;
  int instructionHeight = 40;
  QMargins wordPadding{8, 4, 8, 4};  // around the word to type
  int warningIcon = 22;
  int wordTextPx = tok::textTitle;
};
constexpr AccountServiceDialogStyle kAccountServiceDialogStyle{};

}  // namespace

namespace account_dialogs {
namespace {

class Panel : public QWidget {
 public:
  using QWidget::QWidget;

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(palette::accountServicePanel);
    p.drawRoundedRect(QRectF(rect()), kAccountServiceDialogStyle.panelRadius,
                      kAccountServiceDialogStyle.panelRadius);
  }
};

// The label shrinks its font down to buttonMinTextPx to keep the caption on one line; the object
// name lets code find a button, and the caption is also its accessible name.
QWidget* textButton(const char* name, const QString& caption, std::function<void()> onTap) {
  const AccountServiceDialogStyle& st = kAccountServiceDialogStyle;
  auto* label = new AutoSizeText(
      caption,
      AutoSizeText::Options{
          .style = TextStyle().withColor(palette::accountServiceButtonText).withSize(st.buttonTextPx),
          .minFontSize = st.buttonMinTextPx,
          .maxLines = 1,
          .alignment = Qt::AlignCenter});
  auto* button = new TapArea(label, std::move(onTap));
  button->setMinimumSize(st.buttonMinSize);
  button->setCursor(Qt::PointingHandCursor);
  button->setAccessibleName(caption);
  button->setObjectName(name);
  return button;
}

// Link taps go to a handler that does nothing, so links in the service's text are shown but never
// opened.
HtmlTextView* htmlView(const QString& html) {
  TextStyle base;
  base.size = kAccountServiceDialogStyle.htmlTextPx;
  auto* view =
      new HtmlTextView(prepareHtml(html), base.font(), palette::sheetText, palette::accountServiceButtonText);
  view->setLinkHandler([](const QString&) {});
  return view;
}

// The panel: content, then the actions aligned to the end.
QWidget* buildPanel(QWidget* content, const QList<QWidget*>& actions) {
  auto* panel = new Panel;
  auto* column = new QVBoxLayout(panel);
  column->setContentsMargins(kAccountServiceDialogStyle.panelPadding);
  column->setSpacing(kAccountServiceDialogStyle.panelGap);
  // The content takes the column's stretch, so any extra height goes to it and the button row,
  // pushed to the end by its leading stretch, keeps its natural height at the bottom.
  column->addWidget(content, 1);
  auto* row = new QHBoxLayout;
  row->addStretch(1);
  for (QWidget* a : actions) row->addWidget(a);
  column->addLayout(row);
  return panel;
}

// Closes the route around `frame` with the action, or without a result for a negative one (a tap
// outside, the back key).
void closeRoute(QWidget* frame, int action) {
  // A destroyed frame arrives as null through the caller's QPointer, and a frame outside any route
  // has no DialogRoute; both make the call do nothing, so a tap after closing is harmless.
  DialogRoute* route = frame ? DialogRoute::of(frame) : nullptr;
  if (!route) return;
  if (action < 0) return route->popRoute();
  // Any other value is cast straight to DialogAction; the choice panel's 0 and 1 come through
  // unchanged.
  route->close(DialogResult(static_cast<DialogAction>(action)));
}

// Shows `panel` over `context` as a route whose closing completes through `done`.
ServiceDialogFrame* showFrame(QWidget* context, QWidget* panel, std::function<void()> onOutside,
                              AppOp::DialogCallback done) {
  // The frame runs `onOutside` for taps beside the panel and the overrider runs the same function
  // on back, so both leave the dialog the same way; the overrider is what AppOp shows, and `done`
  // runs once that route has closed.
  auto* frame = new ServiceDialogFrame(panel, onOutside);
  auto* claim = new BackButtonOverrider(frame, [onOutside] {
    onOutside();
    return true;
  });
  AppOp::showDialogWidget(claim, std::move(done), context);
  return frame;
}

}  // namespace

ServiceDialogFrame::ServiceDialogFrame(QWidget* panel, std::function<void()> onOutside, QWidget* parent)
    : QWidget(parent), panel_(panel), onOutside_(std::move(onOutside)) {
  panel_->setParent(this);
}

void ServiceDialogFrame::resizeEvent(QResizeEvent*) {
  const AccountServiceDialogStyle& st = kAccountServiceDialogStyle;
  // The width is at most 400 and 80 less than the frame; the height is the panel's height for that
  // width, or its size hint when it gives none, capped at 48 less than the frame. A 600 × 300
  // frame and a panel wanting 350 give w = 400, h = min(350, 252) = 252, placed at (100, 24).
  const int w = std::min(st.maxPanelWidth, width() - st.windowMarginH);
  const int h =
      std::min(panel_->heightForWidth(w) > 0 ? panel_->heightForWidth(w) : panel_->sizeHint().height(),
               height() - st.windowMarginV);
  panel_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
}

void ServiceDialogFrame::mousePressEvent(QMouseEvent* event) {
  // The press is accepted so this frame also receives the matching release; only where the press
  // landed is remembered.
  pressedOutside_ = !panel_->geometry().contains(event->position().toPoint());
  event->accept();
}

void ServiceDialogFrame::mouseReleaseEvent(QMouseEvent* event) {
  // Both press and release must fall outside the panel, so a drag starting inside and ending
  // beside it does not dismiss; the flag is cleared on every release.
  const bool outside = pressedOutside_ && !panel_->geometry().contains(event->position().toPoint());
  pressedOutside_ = false;
  if (outside && onOutside_) onOutside_();
}

// A scroll area as high as its content at its width: it scrolls only when the dialog is given less
// height than that (a low window), and never shows a bar for a text that fits.
class FittingScrollArea : public QScrollArea {
 public:
  bool hasHeightForWidth() const override { return widget() != nullptr; }
  int heightForWidth(int width) const override {
    if (widget() == nullptr) return QScrollArea::heightForWidth(width);
    const int frame = 2 * frameWidth();
    // The content's own height at the width left inside the frame, plus the frame on both sides;
    // with the NoFrame that buildChoicePanel sets, frameWidth is 0 and this is the content's
    // height alone.
    return widget()->heightForWidth(width - frame) + frame;
  }
  QSize sizeHint() const override {
    const QSize hint = QScrollArea::sizeHint();
    // Keeps the base width hint but takes the height that width needs, so ServiceDialogFrame's
    // size-hint fallback also gets a fitting height.
    return {hint.width(), heightForWidth(hint.width())};
  }
};

QWidget* buildChoicePanel(const QString& html, std::function<void(int)> closeWith, ChoiceFocus focus) {
  auto* scroll = new FittingScrollArea;
  scroll->setFrameShape(QFrame::NoFrame);
  // widgetResizable makes the HTML view follow the area's width, on which its height depends; the
  // transparent viewport and style sheet let the Panel's fill show through.
  scroll->setWidgetResizable(true);
  scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroll->viewport()->setAutoFillBackground(false);
  scroll->setStyleSheet("background: transparent;");
  scroll->setWidget(htmlView(html));
  QWidget* ok = textButton("ok", AccountTexts::tr("tav_loc_ok", "确定"), [closeWith] { closeWith(1); });
  QWidget* cancel =
      textButton("cancel", AccountTexts::tr("tav_loc_cancel", "取消"), [closeWith] { closeWith(0); });
  // Enter answers the question (and only it: the dialog has the keyboard while it shows).
  KeyActivation::makeDefault(focus == ChoiceFocus::cancel ? cancel : ok);
  return buildPanel(scroll, {cancel, ok});
}

QFuture<bool> showChoiceDialog(QWidget* context, const QString& html, ChoiceFocus focus) {
  Completion<bool> done;
  // The closing lambdas must exist before the frame does, so they share a QPointer that is filled
  // after showFrame returns and turns null once the frame is destroyed.
  auto frameRef = std::make_shared<QPointer<QWidget>>();
  auto closeWith = [frameRef](int action) { closeRoute(*frameRef, action); };
  *frameRef = showFrame(
      context, buildChoicePanel(html, closeWith, focus), [closeWith] { closeWith(-1); },
      [done](int action, std::any) { done.finish(action == 1); });
  // The done callback finishes true only for action 1 (OK); cancel, a tap outside and back all
  // give false.
  return done.future();
}

QFuture<void> showNotifyDialog(QWidget* context, const QString& html) {
  Completion<void> done;
  auto frameRef = std::make_shared<QPointer<QWidget>>();
  auto closeWith = [frameRef](int action) { closeRoute(*frameRef, action); };
  QWidget* ok = textButton("ok", AccountTexts::tr("tav_loc_ok", "确定"), [closeWith] { closeWith(1); });
  KeyActivation::makeDefault(ok);
  QWidget* panel = buildPanel(htmlView(html), {ok});
  *frameRef = showFrame(
      context, panel, [closeWith] { closeWith(-1); }, [done](int, std::any) { done.finish(); });
  // However the notice closed, its future finishes once the route has closed.
  return done.future();
}

ServiceDialogFrame* buildDeleteAccountFrame(std::shared_ptr<AccountDeletion> deletion) {
  const AccountServiceDialogStyle& st = kAccountServiceDialogStyle;
  auto* content = new QWidget;
  // The content has a fixed height; the stretch added at the end takes whatever the warnings and
  // the word row leave.
  content->setFixedHeight(st.deleteHeight);
  auto* column = new QVBoxLayout(content);
  column->setContentsMargins(st.deletePadding);
  column->setSpacing(0);
  // Both warnings share these options: up to two lines, shrinking to warningMinTextPx before
  // cutting, aligned to the start and top of their fixed-height boxes.
  const AutoSizeText::Options warning{
      .style = TextStyle().withColor(palette::accountServiceWarning).withSize(st.warningTextPx),
      .minFontSize = st.warningMinTextPx,
      .maxLines = 2,
      .textAlign = TextAlign::start,
      .alignment = Qt::AlignLeft | Qt::AlignTop};
  auto* caution =
      new AutoSizeText(AccountTexts::tr("tav_loc_delete_account_warning",
                                        "注意：该操作无法恢复！这将删除您在服务器的所有账户相关信息！"),
                       warning);
  caution->setFixedHeight(st.cautionHeight);
  column->addWidget(caution);
  auto* instruction = new AutoSizeText(
      AccountTexts::tr("tav_loc_delete_account_confirm", "请输入 'DELETEACCOUNT' 确认此次操作"), warning);
  instruction->setFixedHeight(st.instructionHeight);
  column->addWidget(instruction);
  // The word: red semi-bold on white, a warning sign before it (a deeper red than the warnings':
  // theirs is for the dark panel).
  auto* inputRow = new QWidget;
  // autoFillBackground with the Window colour is what paints the row white behind the icon and the
  // edit.
  inputRow->setAutoFillBackground(true);
  QPalette white = inputRow->palette();
  white.setColor(QPalette::Window, palette::accountField);
  inputRow->setPalette(white);
  auto* row = new QHBoxLayout(inputRow);
  row->setContentsMargins(st.wordPadding);
  row->addWidget(new StandardIconView(StandardIcon::warning, st.warningIcon, palette::accountDeleteWord));
  auto* word = new QLineEdit;
  word->setObjectName("deleteAccountWord");
  word->setFrame(false);
  TextStyle wordStyle;
  wordStyle.size = st.wordTextPx;
  wordStyle.weight = QFont::DemiBold;
  word->setFont(wordStyle.font());
  QPalette red = word->palette();
  red.setColor(QPalette::Text, palette::accountDeleteWord);
  red.setColor(QPalette::Base, palette::accountField);
  word->setPalette(red);
  word->setInputMethodHints(Qt::ImhNoPredictiveText);
  row->addWidget(word, 1);
  column->addWidget(inputRow);
  column->addStretch(1);

  QWidget* cancel =
      textButton("cancel", AccountTexts::tr("tav_loc_cancel", "取消"), [deletion] { deletion->cancel(); });
  // OK passes the text as it stands at the tap to `confirm`; cancel and a tap beside the panel
  // both call `cancel`.
  QWidget* ok = textButton("ok", AccountTexts::tr("tav_loc_ok", "确定"),
                           [deletion, word] { deletion->confirm(word->text()); });
  auto* frame = new ServiceDialogFrame(buildPanel(content, {cancel, ok}), [deletion] { deletion->cancel(); });
  frame->setObjectName("deleteAccountDialog");
  word->setFocus();
  return frame;
}

QFuture<bool> showDialogDeleteAccount(QWidget* context) {
  Completion<bool> done;
  auto frameRef = std::make_shared<QPointer<QWidget>>();
  // On the deletion's outcome the route is popped with ok or cancel, but only while the frame
  // still exists; frameRef is filled right after the frame is built.
  auto deletion = std::make_shared<AccountDeletion>([frameRef](bool deleted) {
    if (*frameRef)
      DialogRoute::pop(*frameRef, DialogResult(deleted ? DialogAction::ok : DialogAction::cancel));
  });
  ServiceDialogFrame* frame = buildDeleteAccountFrame(deletion);
  *frameRef = frame;
  auto* claim = new BackButtonOverrider(frame, [deletion] {
    deletion->cancel();
    return true;
  });
  AppOp::showDialogWidget(
      claim,
      [done, deletion](int action, std::any) {
        // However it closed: a success that arrives later still signs out.
        deletion->cancel();
        done.finish(action == 1);
      },
      context);
  return done.future();
}

}  // namespace account_dialogs

// Each call forwards to the free function with the stored context, which the QPointer turns null
// if that widget has been destroyed.
QFuture<bool> WidgetAccountDialogs::showChoiceDialog(const QString& html, ChoiceFocus focus) {
  return account_dialogs::showChoiceDialog(context_, html, focus);
}

QFuture<void> WidgetAccountDialogs::showNotifyDialog(const QString& html) {
  return account_dialogs::showNotifyDialog(context_, html);
}

QFuture<bool> WidgetAccountDialogs::showDialogDeleteAccount() {
  return account_dialogs::showDialogDeleteAccount(context_);
}

#include "moc_account_service_dialogs.cpp"
