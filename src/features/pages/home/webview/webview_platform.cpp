#include "features/pages/home/webview/webview_platform.h"

#include <QtCore/QCoreApplication>

#ifdef OLLARO_WITH_WEBENGINE
#include <QtCore/QByteArray>
#include <QtCore/QString>

#include <atomic>
#include <cstdio>

#include "base/sdk/core/logger.h"
#include "features/pages/home/webview/webengine/webengine_backend.h"
#endif

#ifdef OLLARO_WITH_WEBENGINE
namespace {

QtMessageHandler& previousHandler() {
  static QtMessageHandler handler = nullptr;
  return handler;
}

// What the engine says about itself when it starts well: the context it chose, the sandbox the
// user turned off, the graphics it went without, and Qt's note on the runtime folder it asks for.
// None of it is a failure, so it goes to the log instead of standard error.
bool isStartNote(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (type == QtCriticalMsg || type == QtFatalMsg) return false;
  const char* category = context.category != nullptr ? context.category : "";
  if (qstrcmp(category, "qt.webenginecontext") == 0) return true;
  const QString text = message.trimmed();
  return text == QLatin1String("Sandboxing disabled by user.") ||
         text == QLatin1String("No suitable graphics backend found") ||
         text.startsWith(QLatin1String("QStandardPaths: XDG_RUNTIME_DIR not set"));
}

void quietStartNotes(QtMsgType type, const QMessageLogContext& context, const QString& message) {
  if (isStartNote(type, context, message)) {
    // Said once per run in the log; the context's lines say nothing more when nothing failed.
    static std::atomic<bool> told{false};
    if (!told.exchange(true)) Logger::get("webview").fine("the web engine started");
    return;
  }
  if (QtMessageHandler previous = previousHandler()) {
    previous(type, context, message);
  } else {
    const QByteArray line = qFormatLogMessage(type, context, message).toLocal8Bit() + '\n';
    std::fwrite(line.constData(), 1, static_cast<std::size_t>(line.size()), stderr);
  }
}

// Chromium writes only what ends the engine, unless the user asked for more.
void quietChromiumLog() {
  QByteArray flags = qgetenv("QTWEBENGINE_CHROMIUM_FLAGS");
  if (flags.contains("--log-level") || flags.contains("--enable-logging")) return;
  if (!flags.isEmpty()) flags += ' ';
  flags += "--log-level=3";
  qputenv("QTWEBENGINE_CHROMIUM_FLAGS", flags);
}

}  // namespace
#endif

void prepareWebViewPlatform() {
#ifdef OLLARO_WITH_WEBENGINE
  // The web engine draws through OpenGL contexts shared with the window's.
  QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
  quietChromiumLog();
  // Once per process, however often the setup runs.
  static const bool installed = [] {
    previousHandler() = qInstallMessageHandler(&quietStartNotes);
    return true;
  }();
  (void)installed;
#endif
}

void installWebViewPlatform() {
#ifdef OLLARO_WITH_WEBENGINE
  WebViewBackend::install(std::make_shared<WebEngineBackend>());
#endif
}
