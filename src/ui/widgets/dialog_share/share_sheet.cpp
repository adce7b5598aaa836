/*
 * Picks the share sheet in use and implements the desktop one. current() returns the installed
 * sheet when one is set, and otherwise a function-static DesktopShareSheet. install() swaps the
 * installed pointer. The desktop sheet fills the clipboard, opens the file's folder and shows
 * where the file was saved.
 */
#include "ui/widgets/dialog_share/share_sheet.h"

#include <QtCore/QFileInfo>
#include <QtCore/QMimeData>
#include <QtCore/QUrl>
#include <QtGui/QClipboard>
#include <QtGui/QGuiApplication>
#include <QtGui/QImage>

#include "domain/gamedata/local.h"
#include "ui/kit/shared_game.h"
#include "ui/shell/url_launcher.h"

namespace {

// A function-local static, so the slot exists on first use; a null pointer means that no sheet is
// installed.
std::shared_ptr<ShareSheet>& installed() {
  static std::shared_ptr<ShareSheet> sheet;
  return sheet;
}

}  // namespace

ShareSheet& ShareSheet::current() {
  static DesktopShareSheet desktop;
  return installed() ? *installed() : desktop;
}

void ShareSheet::install(std::shared_ptr<ShareSheet> sheet) {
  installed() = std::move(sheet);
}

void DesktopShareSheet::shareFile(const QString& path, const QString& subject) {
  const QFileInfo file(path);
  const QUrl address = QUrl::fromLocalFile(file.absoluteFilePath());
  if (QClipboard* clipboard = QGuiApplication::clipboard()) {
    // The clipboard takes ownership of this QMimeData; it always holds the file's address and the
    // subject, and holds the picture only when the path decodes as an image.
    auto* data = new QMimeData();
    const QImage picture(path);
    if (!picture.isNull()) data->setImageData(picture);
    data->setUrls({address});
    data->setText(subject);
    clipboard->setMimeData(data);
  }
  // Only the folder of the file just written: an address the program made, never one from data.
  UrlLauncher::current().launch(QUrl::fromLocalFile(file.absolutePath()));
  // The saved path fills the %s of the translated message.
  SharedGame::showWarning(QString::fromStdString(
      Local::tr("loc_qyrn_share_saved_to",
                {.args = FormatArgs{path.toStdString()}, .def = "图片已保存到 %s，并已复制到剪贴板"})));
}
