// The colour the display server fills a top-level window with before the program has painted
// it: at its first showing, and wherever a resize uncovers new area. Without one an X11 window
// shows black (or whatever lay behind it) until its first paint has reached the screen.
#pragma once

#include <QtGui/QColor>

class QWidget;

// Gives `window`'s native window the background `colour` (opaque). Call it again whenever the
// native window is made anew (QEvent::WinIdChange). Does nothing on platforms that paint
// nothing before the program does (Wayland, offscreen) or where the window has no native window yet.
void setNativeBackground(QWidget* window, const QColor& colour);
