#include "ui/shell/native_background.h"

#include <QtGui/qguiapplication_platform.h>
#include <QtGui/QGuiApplication>
#include <QtWidgets/QWidget>

#include <cstdint>

#if QT_CONFIG(xcb)
#include <xcb/xcb.h>
#endif

void setNativeBackground(QWidget* window, const QColor& colour) {
#if QT_CONFIG(xcb)
  auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
  // The id without making the native window: this runs while it is being made.
  const WId id = window ? window->internalWinId() : 0;
  if (!x11 || !id) return;
  xcb_connection_t* connection = x11->connection();
  if (!connection) return;
  // A true-colour pixel; a window of 24 bits drops the alpha byte, one of 32 bits takes it opaque.
  const std::uint32_t pixel = 0xFF000000u | (colour.rgb() & 0xFFFFFFu);
  xcb_change_window_attributes(connection, static_cast<xcb_window_t>(id), XCB_CW_BACK_PIXEL, &pixel);
  xcb_flush(connection);
#else
  Q_UNUSED(window);
  Q_UNUSED(colour);
#endif
}
