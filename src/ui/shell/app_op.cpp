#include "ui/shell/app_op.h"

#include <QtCore/QBuffer>
#include <QtCore/QCoreApplication>
#include <QtCore/QDateTime>
#include <QtCore/QDir>
#include <QtCore/QFile>
#include <QtCore/QFileInfo>
#include <QtCore/QLocale>
#include <QtCore/QPointer>
#include <QtCore/QPromise>
#include <QtCore/QTimer>
#include <QtCore/QUrl>
#include <QtCore/QtMath>
#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QWidget>

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <string_view>

#include "base/sdk/core/bounded_json.h"
#include "base/sdk/core/decode_error.h"
#include "base/sdk/core/durable_file.h"
#include "base/sdk/core/fuzzy_match.h"
#include "base/sdk/core/logger.h"
#include "base/sdk/service/dizezo.h"
#include "ui/shell/app_root.h"
#include "ui/shell/file_picker.h"
#include "ui/shell/global_state.h"
#include "ui/shell/jpeg_writer.h"
#include "ui/shell/main_scaffold.h"
#include "ui/shell/root_host.h"
#include "ui/shell/url_launcher.h"

void AppOp::postFrame(QObject* context, std::function<void()> callback) {
  QMetaObject::invokeMethod(
      context,
      [callback = std::move(callback)] {
        // Layouts requested before this turn are applied first, so the callback sees final sizes.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::LayoutRequest);
        callback();
      },
      Qt::QueuedConnection);
}

void AppOp::openUrl(const std::string& url) {
  const QUrl address(QString::fromStdString(url), QUrl::StrictMode);
  const QString scheme = address.scheme().toLower();
  UrlLauncher& launcher = UrlLauncher::current();
  // Only web addresses: an address from a news item or a table must not start a program.
  if (!address.isValid() || (scheme != "http" && scheme != "https") || !launcher.canLaunch(address)) {
    Dizezo::log().warning("Could not launch " + url);
    return;
  }
  launcher.launch(address);
}

QString AppOp::formatDuration(std::chrono::microseconds duration) {
  using namespace std::chrono;
  // Whole units truncate towards zero; the fields are taken modulo like non-negative clocks.
  const auto mod = [](std::int64_t v, std::int64_t m) { return ((v % m) + m) % m; };
  const std::int64_t h = mod(duration_cast<hours>(duration).count(), 24);
  const std::int64_t m = mod(duration_cast<minutes>(duration).count(), 60);
  const std::int64_t s = mod(duration_cast<seconds>(duration).count(), 60);
  const auto two = [](std::int64_t v) { return QString::number(v).rightJustified(2, '0'); };
  return two(h) + ":" + two(m) + ":" + two(s);
}

namespace {

// A Unicode date pattern as Qt's format: the letters whose meaning differs are translated,
// quoted text and the common letters pass as they are.
QString toQtDateFormat(const QString& pattern) {
  QString out;
  for (qsizetype i = 0; i < pattern.size();) {
    const QChar c = pattern[i];
    if (c == '\'') {
      const qsizetype end = pattern.indexOf('\'', i + 1);
      const qsizetype stop = end < 0 ? pattern.size() : end + 1;
      out += pattern.mid(i, stop - i);
      i = stop;
      continue;
    }
    qsizetype n = 1;
    while (i + n < pattern.size() && pattern[i + n] == c) ++n;
    if (c == 'E') {
      out += n >= 4 ? "dddd" : "ddd";
    } else if (c == 'a') {
      out += "AP";
    } else if (c == 'S') {
      out += "zzz";
    } else if (c == 'L') {
      out += QString(n, 'M');
    } else if (c == 'z') {
      out += "t";
    } else {
      out += QString(n, c);
    }
    i += n;
  }
  return out;
}

}  // namespace

QString AppOp::timestampToString(std::int64_t seconds, const QString& format) {
  const QDateTime time = QDateTime::fromSecsSinceEpoch(seconds, Qt::LocalTime);
  return QLocale(QLocale::English, QLocale::UnitedStates).toString(time, toQtDateFormat(format));
}

bool AppOp::fuzzyContains(const QString& text, const QString& pattern) {
  return fuzzy::contains(
      std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()), text.size()),
      std::u16string_view(reinterpret_cast<const char16_t*>(pattern.utf16()), pattern.size()));
}

namespace {

bool capture(QWidget* view, const QString& path, bool png, QSize size) {
  if (!view) {
    consolePrint("toPng failed! context empty");
    return false;
  }
  const QSize box = view->size();
  if (box.isEmpty() || size.isEmpty()) {
    consolePrint("toPng failed! boundary empty");
    return false;
  }
  const double ratio = std::min(double(size.width()) / box.width(), double(size.height()) / box.height());
  QImage rendered(QSize(qCeil(box.width() * ratio), qCeil(box.height() * ratio)), QImage::Format_ARGB32);
  if (rendered.isNull()) {
    consolePrint("toPng failed! byteData empty");
    return false;
  }
  rendered.fill(Qt::transparent);
  {
    // Scaled by the painter, not by a device pixel ratio, which the widgets' rendering does not
    // take below 1. Only what the views paint: the margins and rounded corners stay transparent
    // (black in a JPEG).
    QPainter painter(&rendered);
    painter.scale(ratio, ratio);
    view->render(&painter, QPoint(), QRegion(), QWidget::DrawChildren);
  }
  // Exactly the asked size, by nearest pixels.
  const QImage sized = rendered.scaled(size, Qt::IgnoreAspectRatio, Qt::FastTransformation);
  if (sized.isNull()) {
    consolePrint("toPng failed! img empty");
    return false;
  }
  QByteArray bytes;
  if (png) {
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // Quality 80 asks zlib for its fast level: a little larger, several times quicker to write.
    sized.save(&buffer, "PNG", 80);
  } else {
    bytes = encodeJpeg444(sized, 100);
  }
  // Whole or not at all: a full disk leaves no cut picture behind for the share to hand on. Into a
  // folder that is there: a missing one is no place to make up.
  if (!QFileInfo(path).absoluteDir().exists()) {
    throw std::runtime_error("captureImage: no folder for " + path.toStdString());
  }
  const durable_file::Result written =
      durable_file::replace(QFile::encodeName(path).toStdString(),
                            std::string_view(bytes.constData(), static_cast<std::size_t>(bytes.size())));
  if (!written) throw std::runtime_error("captureImage: " + written.message());
  return true;
}

}  // namespace

QFuture<bool> AppOp::captureImage(QWidget* view, const QString& path, bool png, QSize size) {
  auto promise = std::make_shared<QPromise<bool>>();
  promise->start();
  QFuture<bool> future = promise->future();
  QPointer<QWidget> guard(view);
  consolePrint("captureImage: " + (view ? view->objectName().toStdString() : std::string("null")));
  QTimer::singleShot(captureWaitMs, QCoreApplication::instance(), [promise, guard, path, png, size] {
    try {
      promise->addResult(capture(guard.data(), path, png, size));
    } catch (...) {
      promise->setException(std::current_exception());
    }
    promise->finish();
  });
  return future;
}

QFuture<std::optional<std::string>> AppOp::pickFile(const QStringList& extensions, const QString& folder) {
  return FilePicker::current().pickFile(extensions, folder);
}

nlohmann::ordered_json AppOp::decodeJson(const std::string& text) {
  nlohmann::ordered_json value = bounded_json::parseOrdered(text);
  if (!value.is_object()) throw DecodeError("not a JSON object");
  return value;
}

std::string AppOp::type(const std::any& value) {
  if (!value.has_value()) return "";
  int status = 0;
  char* name = abi::__cxa_demangle(value.type().name(), nullptr, nullptr, &status);
  std::string result = status == 0 && name ? name : value.type().name();
  std::free(name);
  return result;
}

AppRoot* AppOp::context() {
  return GlobalState::instance().contextKey.current();
}

GlobalState& AppOp::globalState() {
  return GlobalState::instance();
}

MainScaffold* AppOp::drawerContext() {
  return GlobalState::instance().scaffoldKey.current();
}

void AppOp::reset() {
  RootHost* host = RootHost::of(context());
  if (!host) host = RootHost::current();
  if (!host) return;
  // The new tree shows the loading view until its own start-up has loaded the data set and the
  // tables: a page built before would read the old ones (after a language change, the old
  // language) and keep them. The old tree is discarded, so nothing is told.
  GlobalState::instance().loading.value = true;
  host->restart();
}
