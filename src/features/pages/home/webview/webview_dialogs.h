// The two dialogs of the event-quest page: a page's permission request, and a platform error
// during the web view's start. Their texts are the platform layer's own (not localised).
#pragma once

#include <QtCore/QString>

#include <functional>

#include "features/pages/home/webview/webview_controller.h"

class QWidget;

namespace webview_dialogs {

// "WebView permission requested" with the kind, Deny and Allow. `answer` gets the button's
// decision, or none when the dialog closed without a choice (a tap outside, the back key, or no
// dialog host at all: then nothing is shown).
void askPermission(WebViewPermissionKind kind, std::function<void(WebViewPermissionDecision)> answer);
// "Error" with the code and message lines and a Continue button.
void showError(const WebViewError& error);

// The dialog views themselves (tests look at them).
QWidget* buildPermissionDialog(WebViewPermissionKind kind);
QWidget* buildErrorDialog(const WebViewError& error);

}  // namespace webview_dialogs
