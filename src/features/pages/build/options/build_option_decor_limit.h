// The decoration card: whether decorations are used at all, whether the user's own limits apply
// (or none), and how many of a decoration without a limit the search may use.
//
// `decor` is [0 use decorations / 1 none, 0 the user's limits / 1 no limit, 0 unlimited / 1 none
// for decorations without a limit].
#pragma once

#include "features/pages/build/options/build_option.h"

class BuildOptionDecorLimit : public BuildOption {
 public:
  const char* expandKey() const override { return "build_option_decor_limit"; }

  void toggleUseDecors();
  // The two selection dialogs (element 1 and element 2 of `decor`) and what they hand back: the
  // item's index, or −1 when closed without a choice (which stores 0).
  void chooseLimit();
  void chooseDefault();
  void onChosen(std::size_t element, int index);

 protected:
  BuildOptionWidget* build(SimulatorPreset& preset) override;
  void assignDefault(SimulatorPreset& preset) override;
};
