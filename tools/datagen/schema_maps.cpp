// Maps, markers and loot groups.
#include "schema.h"

// Appends the map, marker and loot tables. The maps id column and the markers map_id column both
// hold a stage value, not a row id.
void addMapTables(std::vector<TableDef>& out) {
  // Offsets are written as doubles, while scale and layers are written as integers.
  out.push_back(defineTable<MapInfo>(
      "maps", [](const World& w) { return w.maps; },
      {
          {"id", ColType::Int, [](const MapInfo& m, ColCtx&) { return I(m.stage); }},
          {"map_id", ColType::Int, [](const MapInfo& m, ColCtx&) { return I(m.mapId); }},
          {"offsetx", ColType::Double, [](const MapInfo& m, ColCtx&) { return D(m.offsetX); }},
          {"offsety", ColType::Double, [](const MapInfo& m, ColCtx&) { return D(m.offsetY); }},
          {"scale", ColType::Int, [](const MapInfo& m, ColCtx&) { return I(m.scale); }},
          {"layers", ColType::Int, [](const MapInfo& m, ColCtx&) { return I(m.layers); }},
      }));
  // Each marker's loot type, icon, colour and floor are read from the Marker unchanged.
  out.push_back(defineTable<Marker>(
      "map_markers", [](const World& w) { return w.markers; },
      {
          {"id", ColType::Int, [](const Marker& m, ColCtx&) { return I(m.id); }},
          {"map_id", ColType::Int, [](const Marker& m, ColCtx&) { return I(m.stage); }},
          {"loot_type_id", ColType::Int, [](const Marker& m, ColCtx&) { return I(m.lootType); }},
          {"pos", ColType::DoubleList,
           [](const Marker& m, ColCtx&) {
             // The position list is always three doubles in x, y, z order.
             return LD({m.x, m.y, m.z});
           }},
          {"icon_id", ColType::Int, [](const Marker& m, ColCtx&) { return I(m.iconId); }},
          {"icon_color_id", ColType::Int, [](const Marker& m, ColCtx&) { return I(m.iconColor); }},
          {"floor", ColType::Int, [](const Marker& m, ColCtx&) { return I(m.floor); }},
      }));
  // Each loot group writes three sets of item, count and probability lists, under the lr, hr and
  // mr prefixes.
  out.push_back(defineTable<LootGroup>(
      "map_loot_data", [](const World& w) { return w.loot; },
      {
          {"id", ColType::Int, [](const LootGroup& g, ColCtx&) { return I(g.id); }},
          {"loot_namekey", ColType::Str,
           [](const LootGroup& g, ColCtx&) {
             // Built-in groups get an empty name key. All others get the "Loot" NAME text id for
             // their group id.
             return S(g.builtIn ? std::string() : textId("Loot", "NAME", g.id));
           }},
          {"lr_itemids", ColType::IntList, [](const LootGroup& g, ColCtx&) { return L(g.lrItems); }},
          {"lr_num", ColType::IntList, [](const LootGroup& g, ColCtx&) { return L(g.lrNum); }},
          {"lr_prob", ColType::IntList, [](const LootGroup& g, ColCtx&) { return L(g.lrProb); }},
          {"hr_itemids", ColType::IntList, [](const LootGroup& g, ColCtx&) { return L(g.hrItems); }},
          {"hr_num", ColType::IntList, [](const LootGroup& g, ColCtx&) { return L(g.hrNum); }},
          {"hr_prob", ColType::IntList, [](const LootGroup& g, ColCtx&) { return L(g.hrProb); }},
          {"mr_itemids", ColType::IntList, [](const LootGroup& g, ColCtx&) { return L(g.mrItems); }},
          {"mr_num", ColType::IntList, [](const LootGroup& g, ColCtx&) { return L(g.mrNum); }},
          {"mr_prob", ColType::IntList, [](const LootGroup& g, ColCtx&) { return L(g.mrProb); }},
      }));
}
