/*
 * Imports a build from a picture of a QR code. scanBuild lets the user pick a jpg, png or jpeg
 * file, reads it up to a size limit, decodes the QR text and passes it to handleBuildUrl.
 * handleBuildUrl parses the share link and opens the build editor with a re-encoded code. Each
 * failure ends in showImportError, which picks its message by status.
 */
#include "widgets/share/dialog_scan_qr.h"

#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QApplication>

#include "app/dialogs/dialogs.h"
#include "app/shell/app_op.h"
#include "app/shell/nav.h"
#include "gamedata/local.h"
#include "sdk/core/logger.h"
#include "widgets/share/qr_reader.h"
#include "widgets/share/share_link.h"

namespace {

// A picture beyond this is not read: the image reader would refuse to decode it anyway.
constexpr qint64 kMaxPictureBytes = 256LL * 1024 * 1024;

// The args are set only when some are given, so an empty list leaves the options' own args as they
// are.
QString text(std::string_view key, std::string_view defaultText, FormatArgs args = {}) {
  Local::TrOptions options{.def = defaultText};
  if (!args.empty()) options.args = std::move(args);
  return QString::fromStdString(Local::tr(key, options));
}

std::optional<QByteArray> readPicture(const std::string& path) {
  QFile file(QString::fromStdString(path));
  // A file that cannot be opened, or that is larger than 256 MiB, gives none, and that later reads
  // as an unknown format.
  if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxPictureBytes) return std::nullopt;
  return file.readAll();
}

}  // namespace

namespace dialog_scan_qr {

QFuture<void> scanBuild(QWidget* context) {
  // The QPointer becomes null if the context is destroyed before the user picks a file.
  QPointer<QWidget> view(context);
  return AppOp::pickFile({"jpg", "png", "jpeg"})
      .then(qApp,
            [view](const std::optional<std::string>& path) {
              // A cancelled pick ends quietly.
              if (!path) return;
              std::string scanned;
              if (const auto bytes = readPicture(*path)) scanned = QrReader::readText(*bytes).value_or("");
              consolePrint("rest : " + scanned);
              // Unreadable bytes, a picture with no code, and empty text all end in the
              // unknown-format error.
              if (scanned.empty()) {
                showImportError(ShareCodeResult::kUnknownFormat, std::nullopt);
                return;
              }
              consolePrint("scanned: " + scanned);
              handleBuildUrl(scanned, view.data());
            })
      .onFailed(qApp, [](const std::exception& e) {
        Logger::get("Dizezo").severe(std::string("scan build: ") + e.what());
      });
}

void handleBuildUrl(const std::string& scannedText, QWidget* /*context*/) {
  const ShareCodeResult result = ShareLink::fromUrl(scannedText);
  // A status other than ok, and an ok status with no build, both show the error for that status.
  if (result.status != ShareCodeResult::kOk || !result.build) {
    showImportError(result.status, result.version);
    return;
  }
  // Written anew: the editor gets a code of this program's version with a fresh expiry, still
  // naming the scanned code's author.
  Nav::navigate("app://sub/edit/build?id=0&code=" + result.build->encode(result.build->authorId));
}

void showImportError(int status, std::optional<std::int64_t> version) {
  const QString title = text("loc_qyrn_dialog_import_build_error_title", "无法读取");
  QString message;
  if (status == ShareCodeResult::kWrongGame) {
    message =
        text("loc_qyrn_dialog_import_build_error_content_wrong_game", "读取的数据不是这个游戏的卡片喔!");
  } else if (status == ShareCodeResult::kNewerVersion) {
    // The newer version fills the %d, and a missing version prints 0.
    message = text("loc_qyrn_dialog_import_build_error_content_need_update",
                   "读取的数据是由更高版本[%d]生成的，请更新客户端/数据到最新版本喔!", {version.value_or(0)});
  } else {
    message = text("loc_qyrn_dialog_import_build_error_content", "配装数据错误，无法读取！");
  }
  dialogs::showNotify(title, message);
}

}  // namespace dialog_scan_qr
