// The result filter dialog: a panel with one tile per extra skill the filtered results offer
// (with how many offer it), a tap picking at most one level per skill or slot kind; reset, and
// update conditions writing the filter into the saved conditions. The filter lives in the result
// store and outlives the dialog; the tiles follow the store while results arrive. Every close
// ends with ok.
//
// The panel is 320 × 480 at least and grows with the window as far as its tiles need: the tiles
// are as wide as the widest name and count need (two columns of them, as the least panel holds),
// and columns are added while the rows would not fit the tallest panel the window allows.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "ui/dialogs/dialog_parts.h"

class DynamicGrid;
class SimulatorPreset;

class SharedDialogBuildResultFilter : public DialogView {
  Q_OBJECT

 public:
  // `preset`: the saved conditions (read for the wanted levels, written by update conditions).
  explicit SharedDialogBuildResultFilter(std::function<SimulatorPreset&()> preset, QWidget* parent = nullptr);

  // The codes in tile order, as shown now.
  const std::vector<std::int64_t>& codes() const { return codes_; }
  DynamicGrid* grid() const { return grid_; }
  DialogPanel* panel() const { return panel_; }
  QWidget* closeButton() const { return close_; }

  void tapTile(std::int64_t code);
  void reset();
  void updateConditions();
  void close();

 protected:
  void tapOutside() override;
  void placePanels() override;

 private:
  void rebuildTiles();
  QWidget* buildTile(std::int64_t code);
  static QString countText(std::int64_t code);
  // The panel's size in the window now.
  QSize panelSize() const;

  std::function<SimulatorPreset&()> preset_;
  DialogPanel* panel_;
  QWidget* background_;
  QWidget* title_;
  QWidget* close_;
  DynamicGrid* grid_;
  QWidget* buttons_;
  std::vector<std::int64_t> codes_;
  int tileHeight_ = 0;
};

namespace dialogs {

// Shows the result filter over `context`; `callback` gets the action and data when it closes.
void showDialogBuildResultFilter(std::function<SimulatorPreset&()> preset, QWidget* context = nullptr,
                                 std::function<void(int action)> callback = {});

}  // namespace dialogs
