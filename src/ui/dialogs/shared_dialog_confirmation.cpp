/*
 * Builds the confirmation and notice dialog. A darkened panel is filled entirely by a scroll area
 * holding the message, and the title and the button row are laid on top of it. The message column
 * carries 50-pixel top and bottom margins so the overlaid title and buttons do not cover its text.
 * placePanels sizes the panel from the window: its width from messageMaxWidth, its height from the
 * message's height at that width, within bounds. Each DialogActionButton pops the route with its
 * own action, while back and a tap outside close with cancel only when the dialog is in a route.
 */
#include "ui/dialogs/shared_dialog_confirmation.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QScrollBar>
#include <QtWidgets/QVBoxLayout>

#include <algorithm>

#include "ui/dialogs/dialog_route.h"
#include "ui/dialogs/dialog_style.h"
#include "ui/dialogs/main_style_dialog.h"
#include "ui/kit/key_activation.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/theme_palette.h"
#include "ui/kit/themed_scroll_bars.h"

namespace {

// The button row is as high as its buttons.
const int kConfirmButtonHeight = st::dialog.buttonHeight;

// A title over a scrolling message, as wide as a share of the window within bounds.
struct ConfirmDialogStyle {
  int titleTop = 10;
  int titleTextPx = 18;
  int titleWeight = 700;
  int textPx = 15;
  int textWeight = 400;
  int messageSide = 20;   // the message from the panel's sides
  int messageAbove = 50;  // and from its top and bottom, where the title and buttons are
  int windowRoom = 20;    // of the window's width the panel leaves free
  int minWidth = 480;     // narrower windows give the panel all but the room
  int maxWidth = 640;
  // The window's share taken before clamping to minWidth and maxWidth.
  qreal widthShare = 0.8;
  qreal heightShare = 0.8;  // the panel's tallest, of the window's height
};
constexpr ConfirmDialogStyle kConfirm{};

// A plain-text label in the light text colour, with only size and weight set on a default
// TextStyle.
QLabel* whiteLabel(const QString& text, qreal size, int weight, QWidget* parent) {
  auto* label = new QLabel(text, parent);
  label->setTextFormat(Qt::PlainText);
  TextStyle style;
  style.size = size;
  style.weight = weight;
  label->setFont(style.font());
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, palette::textOnDark);
  label->setPalette(palette);
  return label;
}

}  // namespace

// The text and object name follow the action: cancel gets cancel's text, and any other action gets
// OK's. A press pops the route with that action.
DialogActionButton::DialogActionButton(DialogAction action, bool rightDivider, QWidget* parent)
    : DialogTextButton(
          action == DialogAction::cancel ? MainStyleDialog::defaultCancelText()
                                         : MainStyleDialog::defaultOkText(),
          TextStyle{}, palette::textOnDark, [this] { DialogRoute::pop(this, DialogResult(action_)); },
          rightDivider, parent),
      action_(action) {
  setObjectName(action == DialogAction::cancel ? "cancel" : "ok");
}

int SharedDialogConfirmation::messageMaxWidth(int windowWidth) {
  // Worked widths: window 400 gives 380; 490 gives min(470, clamp(392) = 480) = 470; 500 gives
  // 480; 800 gives min(780, 640) = 640.
  if (windowWidth < kConfirm.minWidth) return windowWidth - kConfirm.windowRoom;
  const int clamped =
      std::clamp(static_cast<int>(kConfirm.widthShare * windowWidth), kConfirm.minWidth, kConfirm.maxWidth);
  return std::min(windowWidth - kConfirm.windowRoom, clamped);
}

SharedDialogConfirmation::SharedDialogConfirmation(const QString& title, const QString& message,
                                                   bool htmlContent, bool notifyOnly, bool cancelIsDefault,
                                                   QWidget* parent)
    : DialogView(
          [this] {
            // Back always counts as handled, but it closes only while the dialog sits in a route.
            if (DialogRoute::of(this)) closeWith(DialogAction::cancel);
            return true;
          },
          parent) {
  setObjectName("confirmDialog");
  panel_ = new DialogPanel(surface());
  panel_->setDarkened(true);

  scroller_ = new QScrollArea(panel_);
  scroller_->setObjectName("message");
  scroller_->setFrameShape(QFrame::NoFrame);
  scroller_->setWidgetResizable(true);
  scroller_->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  scroller_->setFocusPolicy(Qt::NoFocus);  // Tab goes from button to button
  ThemedScrollBars::apply(scroller_);
  scroller_->setStyleSheet("QScrollArea, QScrollArea > QWidget > QWidget { background: transparent; }");
  auto* holder = new QWidget;
  auto* column = new QVBoxLayout(holder);
  column->setContentsMargins(kConfirm.messageSide, kConfirm.messageAbove, kConfirm.messageSide,
                             kConfirm.messageAbove);
  if (htmlContent) {
    // HTML content goes through the ruby text builder instead of a plain wrapping label.
    message_ = SharedGame::buildRubyText(message);
  } else {
    QLabel* label = whiteLabel(message, kConfirm.textPx, kConfirm.textWeight, nullptr);
    label->setWordWrap(true);
    label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    message_ = label;
  }
  message_->setObjectName("messageText");
  column->addWidget(message_);
  scroller_->setWidget(holder);

  // Parented to the panel after the scroller, so it already stacks above it; placePanels raises it
  // again.
  QLabel* titleLabel = whiteLabel(title, kConfirm.titleTextPx, kConfirm.titleWeight, panel_);
  titleLabel->setObjectName("dialogTitle");
  titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
  titleLabel->setAttribute(Qt::WA_TransparentForMouseEvents);
  title_ = titleLabel;

  buttonRow_ = new QWidget(panel_);
  buttonRow_->setObjectName("dialogButtons");
  auto* row = new QHBoxLayout(buttonRow_);
  kit_detail::flush(row);
  // In a notice, cancel_ stays null, which the default-button choice below relies on.
  if (notifyOnly) {
    // The single OK spans the row.
  } else {
    // Cancel carries the right divider, the rule between it and OK.
    cancel_ = new DialogActionButton(DialogAction::cancel, true, buttonRow_);
    row->addWidget(cancel_, 1);
  }
  ok_ = new DialogActionButton(DialogAction::ok, false, buttonRow_);
  row->addWidget(ok_, 1);
  // Cancel becomes the default only when asked for and present; a notice always defaults to OK.
  KeyActivation::makeDefault(cancelIsDefault && cancel_ ? static_cast<QWidget*>(cancel_) : ok_);
}

void SharedDialogConfirmation::closeWith(DialogAction action) {
  DialogRoute::pop(this, DialogResult(action));
}

void SharedDialogConfirmation::tapOutside() {
  if (DialogRoute::of(this)) closeWith(DialogAction::cancel);
}

void SharedDialogConfirmation::placePanels() {
  const int w = messageMaxWidth(width());
  const int maxHeight = static_cast<int>(kConfirm.heightShare * height());
  QWidget* holder = scroller_->widget();
  // The height the message column wants at the panel width, wrapping included, when its layout
  // supports height-for-width.
  const int wanted = holder->layout()->hasHeightForWidth() ? holder->layout()->totalHeightForWidth(w)
                                                           : holder->sizeHint().height();
  // The height is bounded to 80% of the window and to at least the two 50 margins. For example, a
  // window 600 high with a message wanting 130 gives 130, and a message wanting 700 gives 480.
  const int h = std::max(std::min(wanted, maxHeight), kConfirm.messageAbove * 2);
  panel_->setGeometry((width() - w) / 2, (height() - h) / 2, w, h);
  scroller_->setGeometry(0, 0, w, h);
  title_->setGeometry(0, kConfirm.titleTop, w, title_->sizeHint().height());
  buttonRow_->setGeometry(0, h - kConfirmButtonHeight, w, kConfirmButtonHeight);
  // Raised on every layout, so the title and buttons stay over the full-size scroller.
  title_->raise();
  buttonRow_->raise();
}

#include "moc_shared_dialog_confirmation.cpp"
