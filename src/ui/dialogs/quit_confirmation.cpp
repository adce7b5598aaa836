// The quit confirmation, the back action at the root when no view claims it, and what closing the
// window does: both end the program the same way.
#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

#include "base/sdk/core/logger.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/dialogs.h"
#include "ui/dialogs/shared_dialog_confirmation.h"
#include "ui/kit/unsaved_edits.h"
#include "ui/shell/app_op.h"
#include "ui/shell/app_root.h"
#include "ui/shell/global_state.h"
#include "ui/shell/notify.h"
#include "ui/shell/quit_after_saves.h"
#include "ui/shell/window_close.h"

namespace {

// The open quit confirmation. A pointer rather than a flag: a confirmation discarded with its root
// (a restart while it is open) calls nobody back, and must not keep the next one from opening.
QPointer<QWidget>& quitDialog() {
  static QPointer<QWidget> dialog;
  return dialog;
}

// The open question of a close with unsaved changes; a pointer for the same reason.
QPointer<QWidget>& closeQuestion() {
  static QPointer<QWidget> dialog;
  return dialog;
}

void endProcess() {
  // The saves waiting for their debounce are sent first, so quitting loses no change.
  quitAfterSaves([] {
    if (Notify::exitProcess) {
      Notify::exitProcess(0);
    } else {
      QCoreApplication::exit(0);
    }
  });
}

}  // namespace

bool Notify::onQuitApp() {
  if (quitDialog()) return false;
  if (!GlobalState::instance().contextKey.current()) {
    consolePrint("show notify failed: context is null.");
    return false;
  }
  // Cancel has the focus: OK ends the program, and a Return meant for the page behind (or an
  // Escape taken back by Return) must not.
  auto* dialog = new SharedDialogConfirmation(dialogText("loc_common_title_confirm_quit", "确认退出"),
                                              dialogText("loc_common_desc_confirm_quit", "主人是否要退出喵?"),
                                              false, false, true);
  quitDialog() = dialog;
  AppOp::showDialogWidget(dialog, [](int action, const std::any&) {
    consolePrint("quiting dialog result: " + std::to_string(action));
    quitDialog() = nullptr;
    if (action == 1) endProcess();
  });
  return false;
}

void window_close::request(QWidget* window) {
  if (quitUnderWay() || closeQuestion()) return;
  if (!UnsavedEdits::anyIn(window) || !GlobalState::instance().contextKey.current()) {
    endProcess();
    return;
  }
  SharedDialogConfirmation* question = dialogs::discardChangesQuestion();
  closeQuestion() = question;
  AppOp::showDialogWidget(question, [](int action, const std::any&) {
    closeQuestion() = nullptr;
    if (action == 1) endProcess();
  });
}
