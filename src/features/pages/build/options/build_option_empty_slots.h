// The empty-slots card: how many free decoration slots of each size and kind every result must
// keep. `emptyslot` cells 0–3 are armour-type sizes 1–4 (0 to 9 each), cells 4–7 weapon-type
// sizes 1–4 (0 to 3 each).
#pragma once

#include <QtCore/QPointer>
#include <QtWidgets/QSlider>

#include <cstdint>

#include "base/buildsim/records/id_map.h"
#include "features/pages/build/options/build_option.h"

class BuildOptionEmptySlots : public BuildOption {
 public:
  const char* expandKey() const override { return "build_option_empty_slots"; }

  // The slider range of cell j: 0–9 for armour-type cells, 0–3 for weapon-type cells.
  static int maximumOf(int cell) { return cell < 4 ? 9 : 3; }
  // A slider of cell `cell` moved to `value`: stores it and saves. The count on the cell's icon
  // follows in place, so a drag or the keyboard keeps its hold on the slider.
  void setCount(int cell, int value);

  // The slider of cell j in the card shown last (tests move it).
  QSlider* slider(int cell) const;

 protected:
  BuildOptionWidget* build(SimulatorPreset& preset) override;
  void assignDefault(SimulatorPreset& preset) override;

 private:
  QWidget* buildSlot(const SharedList<std::int64_t>& counts, int cell);
  QPointer<QSlider> sliders_[8];
};
