#include "features/pages/home/webview/webview_platform.h"

#include <QtCore/QCoreApplication>

#ifdef OLLARO_WITH_WEBENGINE
#include "features/pages/home/webview/webengine/webengine_backend.h"
#endif

void prepareWebViewPlatform() {
#ifdef OLLARO_WITH_WEBENGINE
  // The web engine draws through OpenGL contexts shared with the window's.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
#endif
}

void installWebViewPlatform() {
#ifdef OLLARO_WITH_WEBENGINE
  WebViewBackend::install(std::make_shared<WebEngineBackend>());
#endif
}
