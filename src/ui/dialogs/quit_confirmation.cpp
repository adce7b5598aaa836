// The quit confirmation: the back action at the root, when no view claims it.
#include <QtCore/QCoreApplication>
#include <QtCore/QPointer>

#include "base/sdk/core/logger.h"
#include "ui/dialogs/dialog_parts.h"
#include "ui/dialogs/shared_dialog_confirmation.h"
#include "ui/shell/app_op.h"
#include "ui/shell/app_root.h"
#include "ui/shell/global_state.h"
#include "ui/shell/notify.h"
#include "ui/shell/quit_after_saves.h"

namespace {

// The open quit confirmation. A pointer rather than a flag: a confirmation discarded with its root
// (a restart while it is open) calls nobody back, and must not keep the next one from opening.
QPointer<QWidget>& quitDialog() {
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
  auto* dialog =
      new SharedDialogConfirmation(dialogText("loc_common_title_confirm_quit", "确认退出"),
                                   dialogText("loc_common_desc_confirm_quit", "主人是否要退出喵?"));
  quitDialog() = dialog;
  AppOp::showDialogWidget(dialog, [](int action, const std::any&) {
    consolePrint("quiting dialog result: " + std::to_string(action));
    quitDialog() = nullptr;
    if (action == 1) endProcess();
  });
  return false;
}
