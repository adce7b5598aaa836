#include "ui/game/widgets/share/dialog_scan_qr.h"

#include <QtConcurrent/QtConcurrentRun>
#include <QtCore/QFile>
#include <QtCore/QPointer>
#include <QtCore/QString>
#include <QtWidgets/QApplication>

#include "base/sdk/core/logger.h"
#include "domain/gamedata/local.h"
#include "ui/dialogs/dialogs.h"
#include "ui/game/widgets/dialog_share/share_sheet.h"
#include "ui/game/widgets/share/qr/qr_reader.h"
#include "ui/game/widgets/share/share_link.h"
#include "ui/shell/app_op.h"
#include "ui/shell/init.h"
#include "ui/shell/nav.h"

namespace {

// A picture beyond this is not read: the image reader would refuse to decode it anyway.
constexpr qint64 kMaxQrPictureBytes = 256LL * 1024 * 1024;

QString scanText(std::string_view key, std::string_view defaultText, FormatArgs args = {}) {
  Local::TrOptions options{.def = defaultText};
  if (!args.empty()) options.args = std::move(args);
  return QString::fromStdString(Local::tr(key, options));
}

// The file's bytes and the QR code read from them. Runs on a worker thread: a large picture takes
// its time to decode, and the window must go on answering meanwhile.
QrReader::Read readPictureFile(const std::string& path) {
  QFile file(QString::fromStdString(path));
  if (!file.open(QIODevice::ReadOnly)) return {};
  // Read with a bound: the size a file reports is no limit for a pipe or a growing file.
  const QByteArray bytes = file.read(kMaxQrPictureBytes + 1);
  if (bytes.size() > kMaxQrPictureBytes)
    return {.status = QrReader::Read::Status::TooLarge, .text = {}, .size = {}};
  return QrReader::readPicture(bytes);
}

void showTooLarge(QSize size) {
  const std::string dimensions = size.isValid()
                                     ? std::to_string(size.width()) + " × " + std::to_string(size.height())
                                     : "> " + std::to_string(kMaxQrPictureBytes >> 20) + " MB";
  dialogs::showNotify(
      scanText("loc_qyrn_dialog_import_build_error_title", "无法读取"),
      scanText("loc_qyrn_dialog_import_build_error_picture_too_large",
               "图片太大（%s）：二维码图片不需要这么大。请裁剪或缩小图片后再试。", {dimensions}));
}

}  // namespace

namespace dialog_scan_qr {

QFuture<void> scanBuild(QWidget* context) {
  QPointer<QWidget> view(context);
  // Where sharing saved the card, or where the last picture came from.
  return AppOp::pickFile({"jpg", "png", "jpeg"}, DesktopShareSheet::pictureFolder())
      .then(
          qApp,
          [view](const std::optional<std::string>& path) -> QFuture<void> {
            if (!path) return QtFuture::makeReadyFuture();
            DesktopShareSheet::rememberPictureFolder(QString::fromStdString(*path));
            Init::setGlobalWaiting(true);
            return QtConcurrent::run(&readPictureFile, *path).then(qApp, [view](const QrReader::Read& read) {
              Init::setGlobalWaiting(false);
              if (read.status == QrReader::Read::Status::TooLarge) {
                Logger::get("Dizezo").warning("scan build: the picture is too large to read (" +
                                              std::to_string(read.size.width()) + " x " +
                                              std::to_string(read.size.height()) + ")");
                showTooLarge(read.size);
                return;
              }
              const std::string scanned = read.status == QrReader::Read::Status::Text ? read.text : "";
              consolePrint("rest : " + scanned);
              if (scanned.empty()) {
                showImportError(ShareCodeResult::kUnknownFormat, std::nullopt);
                return;
              }
              consolePrint("scanned: " + scanned);
              handleBuildUrl(scanned, view.data());
            });
          })
      .unwrap()
      .onFailed(qApp, [](const std::exception& e) {
        Init::setGlobalWaiting(false);
        Logger::get("Dizezo").severe(std::string("scan build: ") + e.what());
      });
}

void handleBuildUrl(const std::string& scannedText, QWidget* /*context*/) {
  const ShareCodeResult result = ShareLink::fromUrl(scannedText);
  if (result.status != ShareCodeResult::kOk || !result.build) {
    showImportError(result.status, result.version);
    return;
  }
  // Written anew: the editor gets a code of this program's version with a fresh expiry, still
  // naming the scanned code's author.
  Nav::navigate("app://sub/edit/build?id=0&code=" + result.build->encode(result.build->authorId));
}

void showImportError(int status, std::optional<std::int64_t> version) {
  const QString title = scanText("loc_qyrn_dialog_import_build_error_title", "无法读取");
  QString message;
  if (status == ShareCodeResult::kWrongGame) {
    message =
        scanText("loc_qyrn_dialog_import_build_error_content_wrong_game", "读取的数据不是这个游戏的卡片喔!");
  } else if (status == ShareCodeResult::kNewerVersion) {
    message =
        scanText("loc_qyrn_dialog_import_build_error_content_need_update",
                 "读取的数据是由更高版本[%d]生成的，请更新客户端/数据到最新版本喔!", {version.value_or(0)});
  } else {
    message = scanText("loc_qyrn_dialog_import_build_error_content", "配装数据错误，无法读取！");
  }
  dialogs::showNotify(title, message);
}

}  // namespace dialog_scan_qr
