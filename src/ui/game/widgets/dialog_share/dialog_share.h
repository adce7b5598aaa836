// The share dialog of a build: the build card above six groups of export options, and a share
// button that renders the card at the chosen width as PNG or JPEG into the temporary folder and
// hands the file to the share sheet.
//
// Every option is a setting, written as soon as it changes, so the next dialog and the editor's
// card start from it; the logo and the QR code's lifetime fire the user data's build notifier,
// the background and the layout its card notifier, so other cards follow. The dialog always
// closes with cancel. While a share runs, a progress overlay covers and blocks the dialog.
#pragma once

#include <QtCore/QPointer>
#include <QtCore/QString>

#include <array>
#include <memory>
#include <optional>

#include "ui/dialogs/main_style_dialog.h"
#include "ui/shell/app_op.h"

class BuildCardView;
class QScrollArea;
class UserBuild;

class DialogShare : public MainStyleDialog {
  Q_OBJECT

 public:
  // The picture widths of "build_export_resolution_index"; the height is 9/16 of the width.
  static constexpr std::array<int, 4> kWidths{1920, 1280, 1080, 960};
  // The six option groups, in their order.
  enum class Group { resolution, format, timeLimit, background, logo, layout };

  DialogShare(std::shared_ptr<UserBuild> build, bool useMainWeapon, QWidget* parent = nullptr);
  ~DialogShare() override;

  // The current choice of a group: an index into its segments.
  int choice(Group group) const;
  // Chooses segment `index` of a group, as a tap on it does: writes the setting, fires the
  // group's notifier and shows the card again.
  void choose(Group group, int index);
  // The settings key under which a group's collapsed flag is kept.
  static const char* collapseKey(Group group);

  // Lets the user pick a picture and makes it the card background.
  void chooseImage();
  // Renders the card into the temporary folder and hands the file to the share sheet, which
  // removes it when the share ends; the folder holds no picture of an earlier share.
  void share();
  bool busy() const { return busy_; }
  // The path the last share wrote, or is writing.
  const QString& lastExport() const { return lastExport_; }

  // The captured area: the card with its frame (the hero card).
  QWidget* captureArea() const { return captureArea_; }
  BuildCardView* preview() const;
  QWidget* overlay() const { return overlay_; }

 protected:
  void placePanels() override;

 private:
  void rebuildContent();
  void scheduleRebuild();
  QWidget* buildPreview();
  QWidget* buildGroup(Group group);
  // Removes the pictures of earlier shares from the temporary folder.
  static void removeEndedShares();
  void setBusy(bool busy);
  void fail(const QString& file);

  std::shared_ptr<UserBuild> build_;
  bool useMainWeapon_;
  std::array<int, 6> choices_{};
  bool busy_ = false;
  bool rebuildPending_ = false;
  QString lastExport_;
  QScrollArea* scroll_ = nullptr;
  QPointer<QWidget> captureArea_;
  QWidget* overlay_ = nullptr;
};

namespace dialog_share {

// Shows a new share dialog for the build over the window (a dimmed barrier that does not close
// it) and returns at once; `callback`, when given, gets the index of the action the dialog closed
// with (always cancel).
void showDialogShare(std::shared_ptr<UserBuild> build, AppOp::DialogCallback callback = nullptr,
                     bool useMainWeapon = true);

}  // namespace dialog_share
