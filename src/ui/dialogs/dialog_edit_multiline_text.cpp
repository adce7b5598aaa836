/*
 * Builds the multi-line text dialog on top of MainStyleDialog. frameOptions prepares the frame's
 * size, title, buttons, content slot and tap handlers. The constructor then fills that content
 * view with a plain text field and a clear control. An event filter keeps the field's focus in
 * focused_, and the tap handlers read it to choose between only dropping the focus and closing
 * with cancel. OK pops the enclosing DialogRoute with the field's text at that moment.
 */
#include "ui/dialogs/dialog_edit_multiline_text.h"

#include <QtCore/QEvent>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPlainTextEdit>

#include "base/sdk/core/logger.h"
#include "ui/dialogs/dialog_route.h"
#include "ui/kit/controls_tap_area.h"
#include "ui/kit/key_activation.h"
#include "ui/kit/kit_helpers.h"
#include "ui/kit/standard_icons.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"

namespace {

// The multi-line text dialog: a main-style dialog holding a text field.
struct MultilineDialogStyle {
  int width = 320;
  int height = 220;
  int fieldWidth = 300;
  int fieldHeight = 100;
  int fieldTop = 60;
  int clearGlyph = 16;
};
constexpr MultilineDialogStyle kMultilineDialog{};

}  // namespace

// This is static because it runs before the base class is built, so the handlers capture only
// self; field_ does not exist yet, and they dereference it only when a tap arrives after
// construction.
MainStyleDialog::Options DialogEditMultilineText::frameOptions(DialogEditMultilineText* self,
                                                               const QString& title, QWidget* content) {
  const MultilineDialogStyle& st = kMultilineDialog;
  Options options;
  options.width = st.width;
  options.height = st.height;
  options.title = title;
  options.okText = dialogText("loc_common_ok", "确定");
  options.cancelText = dialogText("loc_common_cancel", "取消");
  // Centres the field horizontally: (320 - 300) / 2 gives x 10, with its top at 60 and a size of
  // 300 × 100 inside the 320 × 220 frame.
  options.children.push_back(Child{
      content, QRect((options.width - st.fieldWidth) / 2, st.fieldTop, st.fieldWidth, st.fieldHeight), 0});
  options.onOk = [self] {
    DialogRoute::pop(self, DialogResult(DialogAction::ok, self->field_->toPlainText()));
  };
  // A first tap outside while typing only drops the focus, so dismissing the keyboard never throws
  // the text away; a second tap cancels.
  options.onTapOutside = [self] {
    if (self->focused_) {
      self->unfocus();
    } else {
      self->closeWithCancel();
    }
  };
  options.onTapInside = [self] {
    if (self->focused_) self->unfocus();
  };
  return options;
}

DialogEditMultilineText::DialogEditMultilineText(const QString& title, const QString& text, QWidget* parent)
    : MainStyleDialog(frameOptions(this, title, new QWidget), parent) {
  setObjectName("multilineDialog");
  // The content view is the last child the frame placed in the panel.
  QWidget* content = panel()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly).constLast();
  content->setObjectName("fieldBox");
  auto* row = new QHBoxLayout(content);
  kit_detail::flush(row);
  field_ = new QPlainTextEdit(text);
  field_->setObjectName("field");
  const TextStyle& style = AppTheme::cur().body;
  field_->setFont(style.font());
  QPalette palette = field_->palette();
  // The ink is the theme's body colour, else the primary colour when valid, else the
  // light-background text colour.
  const QColor ink =
      style.colorOr(SharedColor::primaryColor.isValid() ? SharedColor::primaryColor : palette::textOnLight);
  palette.setColor(QPalette::Text, ink);
  QColor hint = AppTheme::cur().optionText.colorOr(ink);
  palette.setColor(QPalette::PlaceholderText, hint);
  // A transparent base lets the panel's fill show through the field.
  palette.setColor(QPalette::Base, palette::clear);
  field_->setPalette(palette);
  field_->setPlaceholderText(dialogText("loc_qyrn_input_text_placeholder", "<输入文字>"));
  field_->setFrameShape(QFrame::NoFrame);
  // With this set, Tab leaves the field instead of inserting a tab character, so focus can reach
  // the dialog's buttons.
  field_->setTabChangesFocus(true);
  field_->setInputMethodHints(Qt::ImhNoPredictiveText | Qt::ImhNoAutoUppercase);
  // The filter turns the field's FocusIn and FocusOut events into setFocused calls.
  field_->installEventFilter(this);
  // The dialog is opened to write the note: typing goes into the field at once, after its text.
  field_->moveCursor(QTextCursor::End);
  KeyActivation::focusOnOpen(field_);
  row->addWidget(field_, 1);
  // The glyph shares the field's ink; a tap empties the field but leaves the dialog open.
  clear_ = new TapArea(new StandardIconView(StandardIcon::clear, kMultilineDialog.clearGlyph, ink),
                       [this] { field_->clear(); });
  clear_->setObjectName("clear");
  row->addWidget(clear_, 0, Qt::AlignTop);
}

// The focus events are only observed and always passed on to the base filter, never consumed.
bool DialogEditMultilineText::eventFilter(QObject* watched, QEvent* event) {
  if (watched == field_) {
    if (event->type() == QEvent::FocusIn) setFocused(true);
    if (event->type() == QEvent::FocusOut) setFocused(false);
  }
  return MainStyleDialog::eventFilter(watched, event);
}

void DialogEditMultilineText::setFocused(bool focused) {
  // Repeated focus events with no change return here, so each real change is logged once.
  if (focused == focused_) return;
  focused_ = focused;
  consolePrint(std::string("focus changed: ") + (focused ? "true" : "false"));
}

void DialogEditMultilineText::unfocus() {
  field_->clearFocus();
  // clearFocus sends no focus-out while the window is inactive.
  setFocused(false);
}

#include "moc_dialog_edit_multiline_text.cpp"
