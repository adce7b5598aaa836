#include "features/pages/home/webview/webview_controller.h"

QString webViewPermissionName(WebViewPermissionKind kind) {
  switch (kind) {
    case WebViewPermissionKind::microphone:
      return QStringLiteral("microphone");
    case WebViewPermissionKind::camera:
      return QStringLiteral("camera");
    case WebViewPermissionKind::geolocation:
      return QStringLiteral("geolocation");
    case WebViewPermissionKind::notifications:
      return QStringLiteral("notifications");
    case WebViewPermissionKind::otherSensors:
      return QStringLiteral("otherSensors");
    case WebViewPermissionKind::clipboardRead:
      return QStringLiteral("clipboardRead");
    case WebViewPermissionKind::unknown:
      break;
  }
  return QStringLiteral("unknown");
}

#include "moc_webview_controller.cpp"
