// What the map detail page shows, worked out from the game tables: the floor layers and markers
// it hands the map view, the loot list with its drop lines, the selection of loot types and the
// text of the list bar. Plain C++ over the game-data rows.
//
// Tables: "maps" (map_id, offsetx, offsety, scale × 1024, layers; relation "map_markers"),
// "map_markers" (map_id, loot_type_id, pos [x, height, y], icon_id, icon_color_id, floor;
// relation "map_loot_data") and "map_loot_data" (loot_namekey and per rank "lr"/"hr"/"mr" +
// "_itemids", "_num", "_prob"). The tables come with downloaded data: a cell that is missing or of
// another kind reads as 0 or empty, never as a fault.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "base/kit_models/vec2.h"
#include "domain/wiki/pages/map_marker_define.h"

class DataTDRow;

class MapPageModel {
 public:
  // Read from the "maps" row; the defaults stand for a map without row.
  struct MapParams {
    int mapId = 0;
    kit::Vec2 offset{255, 759};
    double layerScale = 0.92;
    int layerCount = 1;
  };
  static MapParams params(const DataTDRow& mapRow);

  // Floor picture names: "map_%03d%s_IAM.png", the suffix empty for floor 0, else "_" + (i + 1).
  static std::string floorFrameName(int mapId, int floorIndex);
  static std::vector<MarkerDefine> floorLayers(const MapParams& params);
  // The colour of a marker from its "icon_color_id" (a row position of table "colors").
  using ColourOf = std::function<std::uint32_t(std::int64_t position)>;
  // One marker per row of the map's relation, in relation order. A marker whose icon has no name
  // gets an empty frame name: it draws nothing and still takes taps.
  static std::vector<MarkerDefine> markers(const DataTDRow& mapRow, kit::Vec2 offset,
                                           const ColourOf& colourOf);

  // The six loot types with built-in names and no items (the two camps among them).
  static bool isBuiltInLootType(std::int64_t lootType);

  // One entry of the loot list: the first marker of its loot type.
  struct LootEntry {
    const DataTDRow* marker = nullptr;
    int lootType = 0;
  };
  // One entry per loot type of the map's markers, largest loot type first.
  static std::vector<LootEntry> lootEntries(const DataTDRow& mapRow);

  struct DropLine {
    std::int64_t itemId = 0;
    std::int64_t count = 0;
    std::int64_t probability = 0;  // percent
    bool separatorAfter = false;   // the running total reached 100
  };
  // The drop lines of an entry for rank 0 (low), 1 (high) or 2 (master): every loot row of the
  // marker's relation in turn, a separator whenever the running total reaches 100 (then it
  // restarts). None for a built-in loot type or an empty list.
  static std::vector<DropLine> dropLines(const LootEntry& entry, int rank);
  static const char* rankPrefix(int rank);
  // "LR", "HR" or "MR".
  static const char* rankBadge(int rank);

  // Selections of loot types, in the order selected.
  static void toggle(std::vector<int>& selected, int lootType);
  // A marker link adds its loot type unless it is selected already; an unknown marker adds none.
  // Returns the loot type it stands for, when the marker exists.
  static std::optional<int> addMarkerLink(std::vector<int>& selected, std::int64_t markerId);

  // The list bar's text for a selection: the last selected type's name, then " (n)" for two or
  // more. Empty for no selection.
  static std::string barText(const std::vector<int>& selected);
};
