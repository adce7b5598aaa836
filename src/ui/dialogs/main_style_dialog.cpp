/*
 * Builds the game-styled dialog from an Options value it keeps. The constructor creates the
 * fixed-size panel on the dialog surface and, as the options ask, the two table pictures, the
 * title, the button row and the caller's views, all parented to the panel. placePanels,
 * DialogView's layout hook, centres the panel and places each piece inside it. The cancel and
 * tap-outside defaults and the back action all close through closeWithCancel, which pops the route
 * with a cancel result.
 */
#include "ui/dialogs/main_style_dialog.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>

#include "base/sdk/core/logger.h"
#include "ui/dialogs/dialog_route.h"
#include "ui/dialogs/dialog_style.h"
#include "ui/kit/image_views.h"
#include "ui/kit/key_activation.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"

namespace {

// The button row is as high as its buttons.
const int kFrameButtonHeight = st::dialog.buttonHeight;
// The title from the panel's top.
constexpr int kFrameTitleTop = 20;

}  // namespace

QString MainStyleDialog::defaultOkText() {
  return dialogText("loc_common_confirm", "确定");
}

QString MainStyleDialog::defaultCancelText() {
  return dialogText("loc_common_cancel", "取消");
}

MainStyleDialog::MainStyleDialog(Options options, QWidget* parent)
    : DialogView(
          [this] {
            // The back handler ignores onCancel: it always closes with cancel and reports the back
            // as handled.
            closeWithCancel();
            return true;
          },
          parent),
      options_(std::move(options)) {
  setObjectName("mainStyleDialog");
  panel_ = new DialogPanel(surface());
  panel_->setFixedSize(options_.width, options_.height);
  panel_->onTap = [this] {
    if (options_.onTapInside) options_.onTapInside();
  };
  if (options_.title) {
    QWidget* premium = SharedImage::imgTableBGPremium();
    QWidget* table = SharedImage::imgTableBG();
    // The table picture is parented second, so it stacks above the premium one. Both let taps
    // through to the panel.
    for (QWidget* bg : {premium, table}) {
      bg->setParent(panel_);
      bg->setAttribute(Qt::WA_TransparentForMouseEvents);
      backgrounds_.push_back(bg);
    }
    auto* title = new QLabel(*options_.title, panel_);
    title->setObjectName("dialogTitle");
    title->setTextFormat(Qt::PlainText);
    title->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    const TextStyle& style = AppTheme::cur().title;
    title->setFont(style.font());
    QPalette palette = title->palette();
    // The title colour falls back to the shared primary colour when the theme style gives none.
    palette.setColor(QPalette::WindowText, style.colorOr(SharedColor::primaryColor));
    title->setPalette(palette);
    title->setAttribute(Qt::WA_TransparentForMouseEvents);
    title_ = title;
  }
  // The row exists when either text is set. A missing text leaves that button's pointer null, and
  // the other button fills the row.
  if (options_.okText || options_.cancelText) {
    buttonRow_ = new QWidget(panel_);
    buttonRow_->setObjectName("dialogButtons");
    auto* row = new QHBoxLayout(buttonRow_);
    kit_detail::flush(row);
    const TextStyle& style = AppTheme::cur().name;
    const QColor color = style.colorOr(SharedColor::primaryColor);
    if (options_.cancelText) {
      cancel_ = new DialogTextButton(
          *options_.cancelText, style, color,
          [this] {
            if (options_.onCancel) {
              options_.onCancel();
            } else {
              closeWithCancel();
            }
          },
          false, buttonRow_);
      cancel_->setObjectName("cancel");
      // Cancel is added first, so it sits left of OK; equal stretch gives each half the row.
      row->addWidget(cancel_, 1);
    }
    if (options_.okText) {
      ok_ = new DialogTextButton(
          *options_.okText, style, color,
          [this] {
            // OK never closes the dialog here; with no onOk a press does nothing.
            if (options_.onOk) options_.onOk();
          },
          false, buttonRow_);
      ok_->setObjectName("ok");
      row->addWidget(ok_, 1);
    }
    // cancelIsDefault counts only when a cancel button exists; otherwise OK, if present, is the
    // default.
    if (options_.cancelIsDefault && cancel_) {
      KeyActivation::makeDefault(cancel_);
    } else if (ok_) {
      KeyActivation::makeDefault(ok_);
    }
  }
  for (const Child& child : options_.children) {
    if (!child.view) continue;
    // setParent leaves a widget hidden, so each child is shown again after moving onto the panel.
    child.view->setParent(panel_);
    child.view->show();
  }
}

void MainStyleDialog::closeWithCancel() {
  DialogRoute::pop(this, DialogResult(DialogAction::cancel));
}

void MainStyleDialog::tapOutside() {
  if (options_.onTapOutside) {
    options_.onTapOutside();
    return;
  }
  consolePrint("tap close!");
  closeWithCancel();
}

void MainStyleDialog::placePanels() {
  // Integer centring: a 360 × 240 panel in an 800 × 600 dialog lands at (220, 180).
  panel_->move((width() - panel_->width()) / 2, (height() - panel_->height()) / 2);
  const QRect inside = panel_->rect();
  for (QWidget* bg : backgrounds_) bg->setGeometry(inside);
  if (title_) title_->setGeometry(0, kFrameTitleTop, inside.width(), title_->sizeHint().height());
  if (buttonRow_) {
    // The row hugs the panel's bottom. With height 240 and buttons 35 high, it spans y 205 to 240.
    buttonRow_->setGeometry(0, inside.height() - kFrameButtonHeight, inside.width(), kFrameButtonHeight);
  }
  for (const Child& child : options_.children) {
    if (!child.view) continue;
    if (child.rect) {
      child.view->setGeometry(*child.rect);
    } else {
      // Without a rect, the child takes its size hint clipped to the panel. For example, a hint of
      // 400 × 30 in a 360-wide panel becomes 360 × 30 at x 0.
      const QSize size = child.view->sizeHint().boundedTo(inside.size());
      child.view->setGeometry((inside.width() - size.width()) / 2, child.top, size.width(), size.height());
    }
    // Raised after the pictures, title and row are placed, so the caller's views lie over them,
    // the last child topmost.
    child.view->raise();
  }
}

#include "moc_main_style_dialog.cpp"
