// The confirmation and notification dialog: title, a scrolling message (plain and centred, or an
// HTML fragment) and a row of cancel and OK buttons, or OK alone for a notification.
//
// A tap outside the panel and the back action close it with cancel; each button closes it with
// its action. OK has the keyboard focus when it opens, so Enter confirms; for a question whose OK
// destroys something (discarding changes, deleting, signing out) cancel has it instead, so a stray
// Enter, or Escape taken back by Enter, destroys nothing.
#pragma once

#include <QtCore/QString>

#include "base/sdk/core/dialog_result.h"
#include "ui/dialogs/dialog_parts.h"

class QScrollArea;

// A button of the row: its label is the localised cancel text for cancel, the confirm text
// otherwise. Pressing it closes the dialog around it with its action.
class DialogActionButton : public DialogTextButton {
  Q_OBJECT

 public:
  DialogActionButton(DialogAction action, bool rightDivider, QWidget* parent = nullptr);
  DialogAction action() const { return action_; }

 private:
  DialogAction action_;
};

class SharedDialogConfirmation : public DialogView {
  Q_OBJECT

 public:
  SharedDialogConfirmation(const QString& title, const QString& message, bool htmlContent = false,
                           bool notifyOnly = false, bool cancelIsDefault = false, QWidget* parent = nullptr);

  // The message area's greatest width in a window `windowWidth` wide.
  static int messageMaxWidth(int windowWidth);

  DialogPanel* panel() const { return panel_; }
  DialogActionButton* okButton() const { return ok_; }
  DialogActionButton* cancelButton() const { return cancel_; }

 protected:
  void tapOutside() override;
  void placePanels() override;

 private:
  void closeWith(DialogAction action);

  DialogPanel* panel_;
  QWidget* title_;
  QScrollArea* scroller_;
  QWidget* message_;
  QWidget* buttonRow_;
  DialogActionButton* ok_;
  DialogActionButton* cancel_ = nullptr;
};
