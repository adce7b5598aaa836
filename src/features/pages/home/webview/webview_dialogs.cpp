#include "features/pages/home/webview/webview_dialogs.h"

#include <QtCore/QPointer>
#include <QtGui/QFontMetrics>
#include <QtWidgets/QLabel>

#include <algorithm>
#include <any>
#include <memory>

#include "base/sdk/core/dialog_result.h"
#include "domain/gamedata/local.h"
#include "ui/dialogs/dialog_route.h"
#include "ui/dialogs/dialog_style.h"
#include "ui/dialogs/main_style_dialog.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/shell/app_op.h"
#include "ui/shell/app_root.h"

namespace {

// The event-quest view's dialogs (a page's permission request, a link into the program).
struct WebviewDialogStyle {
  int width = 320;  // the usual width; a longer title widens it
  int height = 220;
  int maxWidth = 560;     // the widest the panel grows for its title
  int windowMargin = 20;  // and it stays this much narrower than the window
  int titleMargin = 24;   // the room the title keeps at both sides, and the message too
  int messageTop = 64;    // the message sits below the title band
  int messageBottom = 8;  // and this much above the button row
};
constexpr WebviewDialogStyle kWebviewDialogStyle{};

QString text(const char* key, const char* defaultText) {
  return QString::fromStdString(Local::tr(key, {.def = defaultText}));
}

QString text(const char* key, const char* defaultText, const QString& argument) {
  return QString::fromStdString(
      Local::tr(key, {.args = FormatArgs{argument.toStdString()}, .def = defaultText}));
}

QLabel* messageLabel(const QString& message) {
  auto* label = new QLabel(message);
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

// As wide as the title needs (at least the usual 320), within the window's width when there is
// one.
int dialogWidthFor(const QString& title) {
  const WebviewDialogStyle& st = kWebviewDialogStyle;
  const int needed = QFontMetrics(AppTheme::cur().title.font()).horizontalAdvance(title) + 2 * st.titleMargin;
  int widest = st.maxWidth;
  if (QWidget* root = AppOp::context())
    widest = std::min(widest, std::max(st.width, root->width() - st.windowMargin));
  return std::clamp(needed, st.width, widest);
}

// A frame whose buttons close it with their decision; `self` is filled once it exists. With
// `cancelFocused` the cancel button has the focus, so Return and Space answer it.
MainStyleDialog* decisionDialog(const QString& title, const QString& message,
                                std::optional<QString> cancelText, const QString& okText, std::any cancelData,
                                std::any okData, bool cancelFocused) {
  auto self = std::make_shared<QPointer<MainStyleDialog>>();
  MainStyleDialog::Options options;
  options.width = dialogWidthFor(title);
  const WebviewDialogStyle& st = kWebviewDialogStyle;
  options.height = st.height;
  options.title = title;
  // The message sits between the title band and the button row.
  const int messageBottom = st::dialog.buttonHeight + st.messageBottom;
  const QRect messageRect(st.titleMargin, st.messageTop, options.width - 2 * st.titleMargin,
                          st.height - st.messageTop - messageBottom);
  options.children.push_back({messageLabel(message), messageRect, 0});
  options.cancelText = std::move(cancelText);
  options.okText = okText;
  options.cancelIsDefault = cancelFocused;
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

QString permissionLabel(WebViewPermissionKind kind) {
  switch (kind) {
    case WebViewPermissionKind::microphone:
      return text("loc_qyrn_webview_permission_microphone", "麦克风");
    case WebViewPermissionKind::camera:
      return text("loc_qyrn_webview_permission_camera", "摄像头");
    case WebViewPermissionKind::geolocation:
      return text("loc_qyrn_webview_permission_geolocation", "位置信息");
    case WebViewPermissionKind::notifications:
      return text("loc_qyrn_webview_permission_notifications", "通知");
    case WebViewPermissionKind::otherSensors:
      return text("loc_qyrn_webview_permission_other_sensors", "其他传感器");
    case WebViewPermissionKind::clipboardRead:
      return text("loc_qyrn_webview_permission_clipboard_read", "读取剪贴板");
    case WebViewPermissionKind::unknown:
      break;
  }
  return text("loc_qyrn_webview_permission_unknown", "未知权限");
}

QWidget* buildPermissionDialog(WebViewPermissionKind kind) {
  QWidget* dialog = decisionDialog(
      text("loc_qyrn_webview_permission_title", "网页请求权限"),
      text("loc_qyrn_webview_permission_text", "活动任务页面请求使用：%s", permissionLabel(kind)),
      text("loc_qyrn_webview_deny", "拒绝"), text("loc_qyrn_webview_allow", "允许"),
      WebViewPermissionDecision::deny, WebViewPermissionDecision::allow, true);
  dialog->setObjectName("webviewPermissionDialog");
  return dialog;
}

QWidget* buildOpenInProgramDialog(const QString& url) {
  QWidget* dialog = decisionDialog(
      text("loc_qyrn_webview_open_in_app_title", "打开程序内的页面"),
      text("loc_qyrn_webview_open_in_app_text", "活动任务页面的链接要打开程序内的页面：\n%s", url),
      MainStyleDialog::defaultCancelText(), text("loc_qyrn_webview_open", "打开"), false, true, true);
  dialog->setObjectName("webviewOpenInProgramDialog");
  return dialog;
}

QWidget* buildErrorDialog(const WebViewError& error) {
  QWidget* dialog =
      decisionDialog(text("loc_qyrn_webview_error_title", "错误"),
                     text("loc_qyrn_webview_error_code", "代码：%s", error.code) + QLatin1Char('\n') +
                         text("loc_qyrn_webview_error_message", "信息：%s", error.message),
                     std::nullopt, text("loc_qyrn_webview_continue", "继续"), std::any(), std::any(), false);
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

void askOpenInProgram(const QString& url, std::function<void(bool)> answer) {
  if (!AppOp::context()) {
    answer(false);
    return;
  }
  AppOp::showDialogWidget(buildOpenInProgramDialog(url), [answer = std::move(answer)](int, std::any data) {
    const auto* open = std::any_cast<bool>(&data);
    answer(open != nullptr && *open);
  });
}

void showError(const WebViewError& error) {
  AppOp::showDialogWidget(buildErrorDialog(error), [](int, const std::any&) {});
}

void showRefused() {
  SharedGame::showWarning(text("loc_qyrn_webview_link_refused", "这个链接无法在此打开"));
}

}  // namespace webview_dialogs
