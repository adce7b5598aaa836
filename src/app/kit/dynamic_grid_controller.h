// Which cell a DynamicGrid opens at. The owner writes `index` (an item index or a group header code)
// before creating the grid; the grid reads it once, when it is created.
#pragma once

#include <optional>

class DynamicGridController {
 public:
  std::optional<int> index;
};
