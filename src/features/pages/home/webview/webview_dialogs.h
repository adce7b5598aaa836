// The dialogs of the event-quest page: a page's permission request, a link into the program, and
// a platform error during the web view's start. Their texts are localised; the title fits the
// panel, which widens for it as far as the window lets it.
//
// The two questions put the safe answer (Deny, Cancel) on the focus, so Return or Space never
// grants or follows anything the user did not choose.
#pragma once

#include <QtCore/QString>

#include <functional>

#include "features/pages/home/webview/webview_controller.h"

class QWidget;

namespace webview_dialogs {

// The permission's name in the user's language.
QString permissionLabel(WebViewPermissionKind kind);

// The page asks for a permission: title, the permission, Deny (focused) and Allow. `answer` gets
// the button's decision, or none when the dialog closed without a choice (a tap outside, the back
// key, or no dialog host at all: then nothing is shown).
void askPermission(WebViewPermissionKind kind, std::function<void(WebViewPermissionDecision)> answer);
// A link of the page leads into the program: the address, Cancel (focused) and Open. `answer` gets
// true for Open only; without a dialog host, false at once.
void askOpenInProgram(const QString& url, std::function<void(bool open)> answer);
// The error with its code and message, and a Continue button.
void showError(const WebViewError& error);
// Says that a link the user followed is not opened (a scheme no program here may get).
void showRefused();

// The dialog views themselves (tests look at them).
QWidget* buildPermissionDialog(WebViewPermissionKind kind);
QWidget* buildOpenInProgramDialog(const QString& url);
QWidget* buildErrorDialog(const WebViewError& error);

}  // namespace webview_dialogs
