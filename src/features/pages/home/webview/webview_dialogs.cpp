#include "features/pages/home/webview/webview_dialogs.h"

#include <QtCore/QPointer>
#include <QtWidgets/QLabel>

#include <any>
#include <memory>

#include "base/sdk/core/dialog_result.h"
#include "ui/dialogs/dialog_route.h"
#include "ui/dialogs/main_style_dialog.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/app_op.h"

namespace {

constexpr int kDialogWidth = 320;
constexpr int kDialogHeight = 220;
// The message sits between the title band and the button row.
constexpr QRect kMessageRect(24, 64, kDialogWidth - 48, kDialogHeight - 64 - 35 - 8);

QLabel* messageLabel(const QString& text) {
  auto* label = new QLabel(text);
  label->setObjectName("webviewDialogMessage");
  label->setTextFormat(Qt::PlainText);
  label->setWordWrap(true);
  label->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
  const TextStyle& style = AppTheme::cur().body;
  label->setFont(style.font());
  QPalette palette = label->palette();
  palette.setColor(QPalette::WindowText, style.colorOr(SharedColor::primaryColor));
  label->setPalette(palette);
  return label;
}

// A frame whose buttons close it with their decision; `self` is filled once it exists.
MainStyleDialog* decisionDialog(const QString& title, const QString& message,
                                std::optional<QString> cancelText, const QString& okText, std::any cancelData,
                                std::any okData) {
  auto self = std::make_shared<QPointer<MainStyleDialog>>();
  MainStyleDialog::Options options;
  options.width = kDialogWidth;
  options.height = kDialogHeight;
  options.title = title;
  options.children.push_back({messageLabel(message), kMessageRect, 0});
  options.cancelText = std::move(cancelText);
  options.okText = okText;
  options.onCancel = [self, cancelData] {
    DialogRoute::pop(self->data(), DialogResult(DialogAction::cancel, cancelData));
  };
  options.onOk = [self, okData] { DialogRoute::pop(self->data(), DialogResult(DialogAction::ok, okData)); };
  // Dismissed without a choice.
  options.onTapOutside = [self] { DialogRoute::pop(self->data(), std::nullopt); };
  auto* dialog = new MainStyleDialog(std::move(options));
  *self = dialog;
  return dialog;
}

}  // namespace

namespace webview_dialogs {

QWidget* buildPermissionDialog(WebViewPermissionKind kind) {
  QWidget* dialog = decisionDialog(QStringLiteral("WebView permission requested"),
                                   QStringLiteral("WebView has requested permission '") +
                                       webViewPermissionName(kind) + QStringLiteral("'"),
                                   QStringLiteral("Deny"), QStringLiteral("Allow"),
                                   WebViewPermissionDecision::deny, WebViewPermissionDecision::allow);
  dialog->setObjectName("webviewPermissionDialog");
  return dialog;
}

QWidget* buildErrorDialog(const WebViewError& error) {
  QWidget* dialog =
      decisionDialog(QStringLiteral("Error"),
                     QStringLiteral("Code: ") + error.code + QStringLiteral("\nMessage: ") + error.message,
                     std::nullopt, QStringLiteral("Continue"), std::any(), std::any());
  dialog->setObjectName("webviewErrorDialog");
  return dialog;
}

void askPermission(WebViewPermissionKind kind, std::function<void(WebViewPermissionDecision)> answer) {
  // The dialog needs the application's root to sit on; without one the web view decides.
  if (!AppOp::context()) {
    answer(WebViewPermissionDecision::none);
    return;
  }
  AppOp::showDialogWidget(buildPermissionDialog(kind), [answer = std::move(answer)](int, std::any data) {
    const auto* decision = std::any_cast<WebViewPermissionDecision>(&data);
    answer(decision ? *decision : WebViewPermissionDecision::none);
  });
}

void showError(const WebViewError& error) {
  AppOp::showDialogWidget(buildErrorDialog(error), [](int, const std::any&) {});
}

}  // namespace webview_dialogs
