// The dialog wrappers every page uses. Each shows its dialog over the global context and hands
// the result on as its caller needs it.
#pragma once

#include <QtCore/QString>

#include <functional>
#include <vector>

#include "ui/dialogs/shared_dialog_common_selection.h"
#include "ui/kit/shared_widgets.h"

class QObject;
class QWidget;
class SharedDialogConfirmation;

namespace dialogs {

// Which button of a question has the keyboard focus when it opens (Enter presses it): OK, or
// cancel for a question whose OK destroys something (discard, delete, sign out).
enum class ConfirmFocus { ok, cancel };

// Both buttons; the callback gets the action index (1 ok, 0 cancel) or −1 without a result.
void showConfirm(const QString& title, const QString& message, std::function<void(int action)> callback,
                 bool htmlContent = false, ConfirmFocus focus = ConfirmFocus::ok);
// OK alone, plain text; the callback (when given) runs after it closed, however it closed.
void showNotify(const QString& title, const QString& message, std::function<void()> callback = {});
// A back handler's answer while its page holds unsaved changes: nothing while the question is
// already open, else the question "有修改尚未保存！" / "确认是否丢弃所有改动？", whose OK leaves the
// page (and the changes). Cancel, which keeps the changes, has the focus. `asking`, a member of `owner`, is
// true while the question is open.
shared_widgets::LeaveAnswer askToDiscardChanges(QObject* owner, bool& asking);
// That question's dialog, to show: cancel has the focus.
SharedDialogConfirmation* discardChangesQuestion();
// The back button of a page that edits something (shared_widgets::buildBackFloatingButton): while
// `unsaved` answers true its back asks askToDiscardChanges (`asking`, a member of `page`) before
// it leaves, else it leaves at once. The page declares its unsaved changes with it
// (UnsavedEdits), so that closing the window asks the same question.
QWidget* buildDiscardingBackButton(QWidget* page, std::function<bool()> unsaved, bool& asking);
// The callback runs only when the dialog closed with ok: the chosen index, or −1 for none.
void showDialogCommonSelection(const QString& title, int current,
                               std::vector<DialogCommonSelectionItem> items,
                               std::function<void(int index)> callback, int width = 320);

}  // namespace dialogs

namespace dialog_group_selector {

// No group is marked. The callback gets (action index or −1, chosen index on ok, else −1).
void showGroupSelector(const QStringList& groups, std::function<void(int action, int index)> callback);

}  // namespace dialog_group_selector

namespace dialog_edit_multiline {

// Titled "loc_qyrn_modify_build_info_title" ("修改配装说明"); the callback runs only on OK,
// with the edited text.
void showDialogEditMultilineText(const QString& text, std::function<void(const QString& text)> callback);

}  // namespace dialog_edit_multiline
