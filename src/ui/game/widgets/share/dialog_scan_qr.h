// The picture import of a shared build: the user picks a picture showing a build's QR code, and
// the build opens in the editor, or a notice says why it cannot.
//
// Every failure ends in the notice "配装数据错误，无法读取！" unless it has a notice of its own
// (another game's card, a card of a newer version); nothing stored changes. Interface thread.
#pragma once

#include <QtCore/QFuture>

#include <cstdint>
#include <optional>
#include <string>

class QWidget;

namespace dialog_scan_qr {

// Picks a "jpg", "png" or "jpeg" file (the dialog opens in DesktopShareSheet::pictureFolder, and
// the picked file's folder is remembered there), reads the QR code in it and hands its text to
// handleBuildUrl. Completes when that is done; a cancelled picker ends it with nothing shown.
QFuture<void> scanBuild(QWidget* context);

// Opens "app://sub/edit/build?id=0&code=..." with the link's build written anew (keeping its
// author), or shows why the text holds no build this program can open.
void handleBuildUrl(const std::string& scannedText, QWidget* context);

// The notice of a code that cannot be opened: another game's, a newer program's (naming its
// version), or any other failure (ShareCodeResult's statuses).
void showImportError(int status, std::optional<std::int64_t> version = std::nullopt);

}  // namespace dialog_scan_qr
