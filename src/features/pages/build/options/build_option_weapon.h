// The weapon card: a weapon of the user's choosing (or any of one weapon type), or a slot-only
// template weapon of one type with a chosen combination of slots.
//
// `weapon` is [mode, a, b]: mode 0 with a the chosen weapon's id (0: none) and b the type; mode
// 1 with a the type and b the index of a slot combination (BuildBranchCaches).
#pragma once

#include <array>
#include <cstdint>
#include <optional>

#include "features/pages/build/options/build_option.h"

class BuildOptionWeapon : public BuildOption {
 public:
  const char* expandKey() const override { return "build_option_weapons"; }

  // A tap on a mode segment, also the selected one: [mode, 0, 0].
  void chooseMode(int mode);
  // A tap on a weapon type of the row: the type of the current mode.
  void chooseType(int type);
  // The card's picker opener: the weapon list (of the marked weapon's type, or of the chosen
  // type), or in template mode the template dialog.
  void selectCallback(std::optional<std::int64_t> highlight = std::nullopt);
  // What the template dialog hands back: the combination's index, or −1 when closed without a
  // choice (which selects the first, slotless combination).
  void onTemplateChosen(int index);

  // The three slot levels of a packed slot combination.
  static std::array<int, 3> unpackSlots(std::int64_t packed);

 protected:
  BuildOptionWidget* build(SimulatorPreset& preset) override;
  void assignDefault(SimulatorPreset& preset) override;
};
