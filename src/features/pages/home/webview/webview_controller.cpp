#include "features/pages/home/webview/webview_controller.h"

#include "moc_webview_controller.cpp"
