/*
 * Wraps each shared dialog in a call that builds it, shows it through AppOp::showDialogWidget, and
 * turns the (action, data) result into the caller's callback. anyOr reads the data payload, with a
 * fallback when it holds another type or nothing. The discard-changes pieces chain together: the
 * back button from buildDiscardingBackButton calls askToDiscardChanges, which shows
 * discardChangesQuestion and answers through a promise. The caller's flag keeps a second question
 * from opening.
 */
#include "ui/dialogs/dialogs.h"

#include "ui/dialogs/dialog_edit_multiline_text.h"
#include "ui/dialogs/shared_dialog_confirmation.h"
#include "ui/dialogs/shared_dialog_group_selector.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/unsaved_edits.h"
#include "ui/shell/app_op.h"

#include <QtCore/QPointer>
#include <QtCore/QPromise>

namespace {

template <class T>
T anyOr(const std::any& value, T fallback) {
  // Returns the held T, or the fallback when the any is empty or holds another type. For example,
  // an int payload of 3 gives 3, and an empty payload gives -1 for anyOr<int>(data, -1).
  if (const T* v = std::any_cast<T>(&value)) return *v;
  return fallback;
}

}  // namespace

namespace dialogs {

void showConfirm(const QString& title, const QString& message, std::function<void(int action)> callback,
                 bool htmlContent, ConfirmFocus focus) {
  AppOp::showDialogWidget(
      new SharedDialogConfirmation(title, message, htmlContent, false, focus == ConfirmFocus::cancel),
      [callback = std::move(callback)](int action, const std::any&) {
        // The data payload is dropped; an empty callback is allowed and skipped.
        if (callback) callback(action);
      });
}

SharedDialogConfirmation* discardChangesQuestion() {
  return new SharedDialogConfirmation(
      KitLocal::localize(QStringLiteral("loc_qyrn_not_saved_title"), QStringLiteral("有修改尚未保存！")),
      KitLocal::localize(QStringLiteral("loc_qyrn_not_saved_message"),
                         QStringLiteral("确认是否丢弃所有改动？")),
      false, false, true);
}

shared_widgets::LeaveAnswer askToDiscardChanges(QObject* owner, bool& asking) {
  // A second back while the question is open gets an empty answer instead of a second dialog.
  if (asking) return std::monostate{};
  asking = true;
  auto promise = std::make_shared<QPromise<std::optional<bool>>>();
  promise->start();
  // The flag lives inside owner. If owner is destroyed before the dialog closes, the check below
  // keeps the write off its memory.
  QPointer<QObject> alive(owner);
  bool* flag = &asking;
  AppOp::showDialogWidget(discardChangesQuestion(), [alive, flag, promise](int action, const std::any&) {
    if (alive) *flag = false;
    // OK (action 1) resolves true; cancel and any other action resolve false. The promise is
    // finished either way.
    promise->addResult(std::optional<bool>(action == 1));
    promise->finish();
  });
  return promise->future();
}

QWidget* buildDiscardingBackButton(QWidget* page, std::function<bool()> unsaved, bool& asking) {
  new UnsavedEdits(page, unsaved);
  bool* flag = &asking;
  return shared_widgets::buildBackFloatingButton(
      page, [page, unsaved = std::move(unsaved), flag]() -> shared_widgets::LeaveAnswer {
        // With nothing unsaved the back leaves at once; otherwise the answer comes from the
        // question's future.
        if (!unsaved()) return true;
        return askToDiscardChanges(page, *flag);
      });
}

void showNotify(const QString& title, const QString& message, std::function<void()> callback) {
  // The notifyOnly flag is set, so there is only OK; the callback ignores which action closed the
  // dialog.
  AppOp::showDialogWidget(new SharedDialogConfirmation(title, message, false, true),
                          [callback = std::move(callback)](int, const std::any&) {
                            if (callback) callback();
                          });
}

void showDialogCommonSelection(const QString& title, int current,
                               std::vector<DialogCommonSelectionItem> items,
                               std::function<void(int index)> callback, int width) {
  AppOp::showDialogWidget(new SharedDialogCommonSelection(title, current, std::move(items), width),
                          [callback = std::move(callback)](int action, const std::any& data) {
                            // Only an ok close calls back. The close mark, a tap outside and back
                            // also close with ok and -1, so the callback sees -1 then.
                            if (action == 1 && callback) callback(anyOr<int>(data, -1));
                          });
}

}  // namespace dialogs

namespace dialog_group_selector {

void showGroupSelector(const QStringList& groups, std::function<void(int action, int index)> callback) {
  AppOp::showDialogWidget(new SharedDialogGroupSelector(-1, groups),
                          [callback = std::move(callback)](int action, const std::any& data) {
                            // Runs on every close, with -1 as index whenever the data holds no
                            // int.
                            if (callback) callback(action, anyOr<int>(data, -1));
                          });
}

}  // namespace dialog_group_selector

namespace dialog_edit_multiline {

void showDialogEditMultilineText(const QString& text, std::function<void(const QString& text)> callback) {
  const QString title = dialogText("loc_qyrn_modify_build_info_title", "修改配装说明");
  AppOp::showDialogWidget(new DialogEditMultilineText(title, text),
                          [callback = std::move(callback)](int action, const std::any& data) {
                            if (action == 1 && callback) callback(anyOr<QString>(data, QString()));
                          });
}

}  // namespace dialog_edit_multiline
