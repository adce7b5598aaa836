// The save dialog of a build: its name in an editable bar, and its icon and icon colour picked
// from the fixed preset grids. It edits a working copy of the three values and hands them back
// when it closes; the build itself changes only in the caller's callback.
//
// A 320-wide panel with an OK button under the pickers. It opens with the name field focused (its
// whole text selected, so typing replaces the name), and Return in the field, or the OK button,
// closes it. A tap inside the panel, or outside it, while the name field has the focus only takes
// the focus away (to the OK button, so Return still closes); a tap outside otherwise closes the
// dialog, and so do the back key and Escape: every way out hands the values back (there is no
// cancel).
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "ui/dialogs/dialog_parts.h"

class BuildNameBar;
class QScrollArea;
class UserBuild;

// What the dialog hands back, in the order name, icon, colour.
struct SaveBuildValues {
  std::string name;
  std::int64_t iconId = 1;
  std::int64_t colorId = 1;
};

class DialogSaveBuild : public DialogView {
  Q_OBJECT

 public:
  explicit DialogSaveBuild(const UserBuild& build, QWidget* parent = nullptr);

  // The working values.
  SaveBuildValues values() const;
  const UserBuild& working() const { return *working_; }
  BuildNameBar* nameBar() const { return nameBar_; }
  DialogPanel* panel() const { return panel_; }
  DialogTextButton* okButton() const { return ok_; }
  // The icon cells (84, preset order) and colour cells (27, preset order).
  const std::vector<QWidget*>& iconCells() const { return iconCells_; }
  const std::vector<QWidget*>& colourCells() const { return colourCells_; }
  // The cells that carry the check image now.
  int checkedIcons() const;
  int checkedColours() const;

  void chooseIcon(std::int64_t id);
  void chooseColour(std::int64_t id);
  // Closes with the working values.
  void finish();
  bool nameFocused() const;

 protected:
  void tapOutside() override;
  void placePanels() override;
  bool eventFilter(QObject* watched, QEvent* event) override;

 private:
  QWidget* buildPicker(const QString& caption, QWidget* grid);
  void refreshChecks();
  void unfocusName();

  std::shared_ptr<UserBuild> working_;
  DialogPanel* panel_;
  BuildNameBar* nameBar_;
  DialogTextButton* ok_;
  std::vector<QWidget*> iconCells_;
  std::vector<QWidget*> colourCells_;
  bool focused_ = false;
};

namespace dialog_save_build {

// Opens the save dialog for `build`; `callback` gets the values when it closes with ok (every
// way it closes), and nothing is called otherwise (a restart that discards it).
void showSaveDialog(const UserBuild& build, std::function<void(const SaveBuildValues& values)> callback);

}  // namespace dialog_save_build
