// The result filter dialog: a 320 × 480 panel with one tile per extra skill the filtered results
// offer (with how many offer it), a tap picking at most one level per skill or slot kind; reset,
// and update conditions writing the filter into the saved conditions. The filter lives in the
// result store and outlives the dialog; the tiles follow the store while results arrive. Every
// close ends with ok.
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

  std::function<SimulatorPreset&()> preset_;
  DialogPanel* panel_;
  QWidget* background_;
  QWidget* title_;
  QWidget* close_;
  DynamicGrid* grid_;
  QWidget* buttons_;
  std::vector<std::int64_t> codes_;
};

namespace dialogs {

// Shows the result filter over `context`; `callback` gets the action and data when it closes.
void showDialogBuildResultFilter(std::function<SimulatorPreset&()> preset, QWidget* context = nullptr,
                                 std::function<void(int action)> callback = {});

}  // namespace dialogs
