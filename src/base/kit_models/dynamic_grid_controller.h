// Which cell a DynamicGrid shows first. The owner writes `index` (an item index or a group header
// code) before creating the grid, which opens there; `jumpTo` later moves a grid that is already
// showing, which brings the line of that cell to the top at its next turn of the event loop.
//
// Plain C++ (a list delegate without Qt holds one); the grid follows `changed`.
#pragma once

#include <optional>

#include "base/flow/flow_state.h"

class DynamicGridController {
 public:
  std::optional<int> index;
  // Fired by jumpTo; a live grid follows it.
  FlowVoid changed;

  // Sets the target and tells the grids that show it.
  void jumpTo(int code) {
    index = code;
    changed.rebuild();
  }
};
