/*
 * Turns the "maps" row and its related rows into what the map page shows. The anonymous-namespace
 * readers make a missing or other-kind cell read as 0 or an empty list. params feeds floorLayers,
 * markers and lootEntries walk the map's "map_markers" relation, and dropLines walks one marker's
 * "map_loot_data" relation. toggle, addMarkerLink and barText edit and describe the selection
 * vector the page keeps, in selection order.
 */
#include "domain/wiki/pages/map_page_model.h"

#include <algorithm>
#include <cstdio>
#include <optional>
#include <set>
#include <variant>

#include "base/sdk/core/errors.h"
#include "base/sdk/data/printf_format.h"
#include "base/sdk/formats/data_td_row.h"
#include "domain/gamedata/cache.h"
#include "domain/gamedata/local.h"
#include "domain/gamedata/map_row.h"

namespace {

double mapNumber(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  if (!cell) return 0;
  // An integer cell widens to double; a list or text cell reads as 0.
  if (const auto* i = std::get_if<std::int64_t>(cell)) return static_cast<double>(*i);
  if (const auto* d = std::get_if<double>(cell)) return *d;
  return 0;
}

std::int64_t mapInt(const DataTDRow& row, std::string_view column) {
  const TdValue* cell = row.getField(column);
  if (!cell) return 0;
  if (const auto* i = std::get_if<std::int64_t>(cell)) return *i;
  // A double cell is truncated toward zero.
  if (const auto* d = std::get_if<double>(cell)) return static_cast<std::int64_t>(*d);
  return 0;
}

double mapListNumber(const DataTDRow& row, std::string_view column, std::size_t i) {
  const TdValue* cell = row.getField(column);
  if (!cell) return 0;
  // An index past the list reads 0. Markers ask for 0 and 2, skipping the height at index 1.
  if (const auto* d = std::get_if<TdDoubleList>(cell)) return i < d->size() ? (*d)[i] : 0;
  if (const auto* n = std::get_if<TdIntList>(cell)) return i < n->size() ? static_cast<double>((*n)[i]) : 0;
  return 0;
}

const TdIntList& mapIntList(const DataTDRow& row, const std::string& column) {
  // The static empty list lets the function return a reference in every case, so callers read the
  // list without a copy.
  static const TdIntList kEmpty;
  const TdValue* cell = row.getField(column);
  if (const auto* list = cell ? std::get_if<TdIntList>(cell) : nullptr) return *list;
  return kEmpty;
}

const std::vector<DataTDRow*>& relatedRows(const DataTDRow& row, std::string_view table) {
  static const std::vector<DataTDRow*> kNone;
  const std::vector<DataTDRow*>* rows = row.related(table);
  return rows ? *rows : kNone;
}

int clampInt(std::int64_t v) {
  // Saturates instead of wrapping: 5000000000 becomes 2147483647 and a large negative becomes
  // INT32_MIN.
  return static_cast<int>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

}  // namespace

MapPageModel::MapParams MapPageModel::params(const DataTDRow& mapRow) {
  MapParams p;
  p.mapId = clampInt(mapInt(mapRow, "map_id"));
  p.offset = {mapNumber(mapRow, "offsetx"), mapNumber(mapRow, "offsety")};
  // The stored scale is 1024 times the layer scale, so 942 gives about 0.92.
  p.layerScale = mapNumber(mapRow, "scale") / 1024.0;
  // Three floors at most: the floor switcher has three buttons.
  p.layerCount = clampInt(std::clamp<std::int64_t>(mapInt(mapRow, "layers"), 0, 3));
  return p;
}

std::string MapPageModel::floorFrameName(int mapId, int floorIndex) {
  // Floor 0 has no suffix and floor 1 gets "_2", so map 7, floor 1 formats as "map_007_2_IAM.png".
  const std::string suffix = floorIndex == 0 ? std::string() : "_" + std::to_string(floorIndex + 1);
  const FormatArg args[] = {std::int64_t(mapId), suffix};
  return PrintfFormat::formatOrKeep("map_%03d%s_IAM.png", args);
}

std::vector<MarkerDefine> MapPageModel::floorLayers(const MapParams& params) {
  std::vector<MarkerDefine> layers;
  for (int i = 0; i < params.layerCount; ++i) {
    // A layer reuses MarkerDefine: id floor + 1, loot type 0, position at the origin, a white
    // tint, and the map's layer scale.
    layers.push_back({i + 1, 0, {0, 0}, floorFrameName(params.mapId, i), 0xFFFFFFFF, i, params.layerScale});
  }
  return layers;
}

std::vector<MarkerDefine> MapPageModel::markers(const DataTDRow& mapRow, kit::Vec2 offset,
                                                const ColourOf& colourOf) {
  std::vector<MarkerDefine> out;
  const auto& rows = relatedRows(mapRow, "map_markers");
  out.reserve(rows.size());
  for (const DataTDRow* row : rows) {
    MarkerDefine m;
    m.id = clampInt(mapInt(*row, "id"));
    m.lootId = clampInt(mapInt(*row, "loot_type_id"));
    // Map x is pos[0] and map y is pos[2], both shifted by the map offset.
    m.pos = {mapListNumber(*row, "pos", 0) + offset.x, mapListNumber(*row, "pos", 2) + offset.y};
    try {
      m.frameName = MapRow::getIconName(*row) + ".png";
    } catch (const std::exception&) {
      // An icon id of the fixed range without a name: no picture, the marker still takes taps.
      m.frameName.clear();
    }
    // Without a colour function every marker is white.
    m.color = colourOf ? colourOf(mapInt(*row, "icon_color_id")) : 0xFFFFFFFF;
    m.floor = clampInt(mapInt(*row, "floor"));
    // Every marker gets the same drawing scale; the view multiplies it by the icon scale.
    m.scale = 0.25;
    out.push_back(std::move(m));
  }
  return out;
}

bool MapPageModel::isBuiltInLootType(std::int64_t lootType) {
  switch (lootType) {
    case 1106:
    case 2000:
    case 2001:
    case 3001:
    case 3002:
    case 3005:
      return true;
    default:
      return false;
  }
}

std::vector<MapPageModel::LootEntry> MapPageModel::lootEntries(const DataTDRow& mapRow) {
  std::vector<LootEntry> entries;
  // seen keeps only the first marker of each loot type, in relation order. The sort then puts
  // larger loot types first; the types are unique, so ties never occur.
  std::set<int> seen;
  for (const DataTDRow* row : relatedRows(mapRow, "map_markers")) {
    const int lootType = clampInt(mapInt(*row, "loot_type_id"));
    if (seen.insert(lootType).second) entries.push_back({row, lootType});
  }
  std::stable_sort(entries.begin(), entries.end(),
                   [](const LootEntry& a, const LootEntry& b) { return a.lootType > b.lootType; });
  return entries;
}

const char* MapPageModel::rankPrefix(int rank) {
  // Any rank other than 1 or 2 reads the low-rank columns.
  return rank == 1 ? "hr" : rank == 2 ? "mr" : "lr";
}

const char* MapPageModel::rankBadge(int rank) {
  return rank == 1 ? "HR" : rank == 2 ? "MR" : "LR";
}

std::vector<MapPageModel::DropLine> MapPageModel::dropLines(const LootEntry& entry, int rank) {
  std::vector<DropLine> lines;
  // An entry without a marker, or of a built-in loot type, gives no lines.
  if (!entry.marker || isBuiltInLootType(entry.lootType)) return lines;
  const std::string prefix = rankPrefix(rank);
  std::int64_t total = 0;
  for (const DataTDRow* loot : relatedRows(*entry.marker, "map_loot_data")) {
    const TdIntList& items = mapIntList(*loot, prefix + "_itemids");
    const TdIntList& nums = mapIntList(*loot, prefix + "_num");
    const TdIntList& probs = mapIntList(*loot, prefix + "_prob");
    for (std::size_t i = 0; i < items.size(); ++i) {
      // A missing count or chance reads 0, so a shorter "_num" or "_prob" list still gives a line
      // per item.
      DropLine line{items[i], i < nums.size() ? nums[i] : 0, i < probs.size() ? probs[i] : 0, false};
      total += line.probability;
      // With chances 30 and 70 the total reaches 100 at the second line, which gets the separator,
      // and the total restarts. A total that jumps past 100 also triggers it, and the running
      // total carries over from one loot row to the next.
      if (total >= 100) {
        line.separatorAfter = true;
        total = 0;
      }
      lines.push_back(line);
    }
  }
  return lines;
}

void MapPageModel::toggle(std::vector<int>& selected, int lootType) {
  const auto it = std::find(selected.begin(), selected.end(), lootType);
  if (it != selected.end()) {
    selected.erase(it);
  } else {
    selected.push_back(lootType);
  }
}

std::optional<int> MapPageModel::addMarkerLink(std::vector<int>& selected, std::int64_t markerId) {
  // The marker is looked up by id in the cache. Its loot type is appended only when absent, so a
  // repeated link leaves the selection unchanged and still returns the type.
  const DataTDRow* marker = Cache::getTableRowByIDSafely("map_markers", markerId);
  if (!marker) return std::nullopt;
  const int lootType = clampInt(mapInt(*marker, "loot_type_id"));
  if (std::find(selected.begin(), selected.end(), lootType) == selected.end()) selected.push_back(lootType);
  return lootType;
}

std::string MapPageModel::barText(const std::vector<int>& selected) {
  if (selected.empty()) return {};
  // The name is that of the last selected type, so three selections give that name followed by "
  // (3)".
  const std::string name = Local::getMarkerGroupName(selected.back());
  std::string suffix;
  if (selected.size() >= 2) {
    const FormatArg count[] = {std::int64_t(selected.size())};
    suffix = PrintfFormat::formatOrKeep(" (%d)", count);
  }
  const FormatArg args[] = {name, suffix};
  return PrintfFormat::formatOrKeep("%s%s", args);
}
