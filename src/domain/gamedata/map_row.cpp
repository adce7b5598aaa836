/*
 * Turns a map marker's "icon_id" into an icon file name. Ids below 1000 are built from the number
 * itself, larger ids are looked up in a fixed table of eight entries, and any other id raises
 * RangeError.
 */
#include "domain/gamedata/map_row.h"

#include <array>
#include <string_view>

#include "base/sdk/core/errors.h"
#include "domain/gamedata/cell_read.h"

namespace {

struct MarkerIcon {
  std::int64_t iconId;
  std::string_view name;
  std::string_view folder;
};

constexpr std::array<MarkerIcon, 8> kMarkerIcons{{
    {2000, "camp_main", "game/"},
    {2001, "camp_sub", "game/"},
    {3000, "item_common_0", "items/"},
    {3001, "item_common_1", "items/"},
    {3002, "item_common_2", "items/"},
    {3003, "item_common_3", "items/"},
    {3004, "item_common_4", "items/"},
    {3005, "item_common_5", "items/"},
}};

}  // namespace

std::string MapRow::getIconName(const DataTDRow& row, bool withFolder) {
  const std::int64_t iconId = cellInt(row, "icon_id");
  // Negative ids also take this branch; for example, 42 gives "item_icon_42", and with the folder,
  // "items/item_icon_42".
  if (iconId < 1000) {
    const std::string name = "item_icon_" + std::to_string(iconId);
    return withFolder ? "items/" + name : name;
  }
  // A linear search of the table; for example, 3002 with the folder gives "items/item_common_2".
  for (const MarkerIcon& icon : kMarkerIcons) {
    if (icon.iconId == iconId) {
      return withFolder ? std::string(icon.folder) + std::string(icon.name) : std::string(icon.name);
    }
  }
  throw RangeError("no icon for map marker icon id " + std::to_string(iconId));
}
