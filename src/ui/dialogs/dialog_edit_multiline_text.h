// The multi-line text dialog: a 320 × 220 frame with the title, a text field, cancel and OK.
// It opens with the focus in the field, after its text.
//
// While the field has the focus, a tap outside or on the panel only takes the focus away; a tap
// outside without focus closes with cancel. OK closes with ok and the text as it is then.
#pragma once

#include <QtCore/QString>

#include "ui/dialogs/main_style_dialog.h"

class QPlainTextEdit;

class DialogEditMultilineText : public MainStyleDialog {
  Q_OBJECT

 public:
  DialogEditMultilineText(const QString& title, const QString& text, QWidget* parent = nullptr);

  QPlainTextEdit* field() const { return field_; }
  bool fieldFocused() const { return focused_; }
  QWidget* clearButton() const { return clear_; }

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  static Options frameOptions(DialogEditMultilineText* self, const QString& title, QWidget* content);
  void unfocus();
  void setFocused(bool focused);

  QPlainTextEdit* field_ = nullptr;
  QWidget* clear_ = nullptr;
  bool focused_ = false;
};
