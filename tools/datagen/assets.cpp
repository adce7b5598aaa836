/*
 * Builds the data set's generated picture files in memory. It gathers every picture name the
 * tables refer to, plus fixed lists, and renders each as a 48-unit SVG: a monster portrait when
 * the name matches a monster's icon, otherwise a pictogram. It then lays the map marker icons out
 * in a grid of 128-pixel cells, described by a JSON frame list and drawn as one SVG sheet. Last,
 * each map's floors are rendered from terrain heights side by side into one raster atlas with its
 * own JSON. Each result is an AssetFile holding a relative path and its bytes.
 */
#include "assets.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>

#include "monster_portrait.h"
#include "pictures.h"
#include "raster.h"
#include "terrain.h"

namespace {

using ordered_json = nlohmann::ordered_json;

// Linear search; the first table with the name wins, and nullptr means none.
const Table* findTable(const std::vector<Table>& tables, std::string_view name) {
  for (const auto& t : tables)
    if (t.name == name) return &t;
  return nullptr;
}

template <class F>
void forColumn(const std::vector<Table>& tables, std::string_view table, std::string_view column, F&& f) {
  const Table* t = findTable(tables, table);
  if (!t) return;
  const int c = t->col(column);
  if (c < 0) return;
  for (const auto& row : t->rows) f(row[c]);
}

std::int64_t asInt(const Cell& c) {
  // std::get requires the cell to hold an int64.
  return std::get<std::int64_t>(c);
}

// x, y, w, h place the stored part in the atlas; sx, sy place it inside the full sw x sh source,
// and spriteSourceSize reuses the stored w and h.
ordered_json frame(int x, int y, int w, int h, bool trimmed, int sx, int sy, int sw, int sh) {
  ordered_json f;
  f["frame"] = {{"x", x}, {"y", y}, {"w", w}, {"h", h}};
  f["rotated"] = false;
  f["trimmed"] = trimmed;
  f["spriteSourceSize"] = {{"x", sx}, {"y", sy}, {"w", w}, {"h", h}};
  f["sourceSize"] = {{"w", sw}, {"h", sh}};
  return f;
}

std::vector<std::uint8_t> jsonBytes(const ordered_json& j) {
  // ordered_json keeps insertion order, so repeated runs give identical bytes; tab indentation and
  // a final newline.
  const std::string text = j.dump(1, '\t') + "\n";
  return std::vector<std::uint8_t>(text.begin(), text.end());
}

std::uint32_t mixColour(std::uint32_t a, std::uint32_t b, double t) {
  // Mixes each 8-bit channel linearly with rounding and forces alpha opaque: 0x40 and 0xC0 at t =
  // 0.5 give 0x80; t = 0 returns a's channels.
  auto channel = [&](int shift) {
    const double x = ((a >> shift) & 0xFF) * (1 - t) + ((b >> shift) & 0xFF) * t;
    return static_cast<std::uint32_t>(x + 0.5) << shift;
  };
  return 0xFF000000u | channel(16) | channel(8) | channel(0);
}

// A floor picture: the floor's land in height bands over water, a faint grid every eighth of the
// picture and the floor number in a corner. Upper floors are cave-coloured. The top `emptyTop`
// rows are left transparent (a trimmed frame leaves them out).
Raster floorPicture(int mapId, int floor, int size, int emptyTop) {
  Raster img(size, size);
  static const std::uint32_t kGround[] = {0xFF2C4A5C, 0xFF3E6477, 0xFFD8C9A0,
                                          0xFF86A862, 0xFF5E8A4A, 0xFF8F8A7C};
  static const std::uint32_t kCave[] = {0xFF1F1C1A, 0xFF35302B, 0xFF8C7658,
                                        0xFF7A6A55, 0xFF62574A, 0xFFA39A8C};
  const std::uint32_t* colours = floor == 0 ? kGround : kCave;
  // A grid line falls every eighth of the picture: every 64 pixels at size 512.
  const int grid = size / 8;
  for (int y = emptyTop; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // Terrain is sampled at pixel centres in 0..1 coordinates.
      const double h = terrainHeight(mapId, floor, (x + 0.5) / size, (y + 0.5) / size);
      std::uint32_t colour;
      // More than 0.08 below kLandLevel is deep water, the last 0.08 below it blends toward colour
      // 1, then a 0.03 shore strip, then land bands split at 0.62 and 0.75.
      if (h < kLandLevel - 0.08) {
        colour = colours[0];
      } else if (h < kLandLevel) {
        colour = mixColour(colours[0], colours[1], (h - (kLandLevel - 0.08)) / 0.08);
      } else if (h < kLandLevel + 0.03) {
        colour = colours[2];
      } else if (h < 0.62) {
        colour = colours[3];
      } else if (h < 0.75) {
        colour = colours[4];
      } else {
        colour = colours[5];
      }
      // Grid pixels are moved 12% toward white.
      if (x % grid == 0 || y % grid == 0) colour = mixColour(colour, 0xFFFFFFFF, 0.12);
      img.fill(x, y, 1, 1, colour);
    }
  }
  // Draws floor + 1 near the bottom left at scale size/64: size 512 gives x 16, y 512 − 16 − 40 =
  // 456 and scale 8.
  img.drawNumber(floor + 1, size / 32, size - size / 32 - 5 * (size / 64), size / 64, 0xFFF0E8D8);
  return img;
}

}  // namespace

std::vector<std::string> imageNames(const std::vector<Table>& tables) {
  std::set<std::string> names;
  // A set, so the returned names are sorted and unique.
  auto item = [&](std::int64_t n) { names.insert("img_icon_item/img_icon_item_" + std::to_string(n)); };
  auto misc = [&](std::int64_t n) { names.insert("img_icon_misc/img_icon_misc_" + std::to_string(n)); };

  forColumn(tables, "itemdata", "_IconType", [&](const Cell& c) {
    // Icon type 0 is left out; equipment and meal icons keep every value.
    if (asInt(c) != 0) item(asInt(c));
  });
  forColumn(tables, "itemdata", "_EquipIcon", [&](const Cell& c) { item(asInt(c)); });
  forColumn(tables, "mealdata", "_ItemIcon", [&](const Cell& c) { item(asInt(c)); });
  for (int n : {33,  121, 122, 123, 124, 125, 128, 133, 141, 142, 143, 144, 145, 146,
                150, 181, 182, 195, 196, 197, 200, 216, 228, 248, 252, 258, 270, 273,
                280, 281, 284, 286, 324, 331, 332, 344, 356, 359, 360, 361, 364})
    item(n);

  forColumn(tables, "skillcommondata", "_SkillIconType", [&](const Cell& c) { misc(asInt(c)); });
  forColumn(tables, "mealskilldata", "_SkillIcon", [&](const Cell& c) { misc(asInt(c)); });
  forColumn(tables, "wp05musicskilltonecolortable", "icon_id",
            [&](const Cell& c) { misc(asInt(c) == 0 ? 216 : asInt(c) + 141); });
  misc(216);
  for (int n = 141; n <= 152; ++n) misc(n);
  for (int n = 160; n <= 164; ++n) misc(n);
  for (int n : {167, 169, 170, 171, 173, 174, 175, 176, 177, 234}) misc(n);

  forColumn(tables, "monsters", "icon_name",
            [&](const Cell& c) { names.insert("img_icon_mon/img_icon_mon_" + std::get<std::string>(c)); });
  forColumn(tables, "medaldata", "_MedalId", [&](const Cell& c) {
    // Medal ids count from 1 and file names from 0: medal 1 becomes img_icon_medal_0.
    names.insert("img_icon_medal/img_icon_medal_" + std::to_string(asInt(c) - 1));
  });
  for (int n : {4, 5, 7, 8, 10, 12, 13}) names.insert("img_icon_prop/img_icon_prop_" + std::to_string(n));

  for (int n : {63, 64, 65, 66, 69, 200, 6}) names.insert("items/item_icon_" + std::to_string(n));
  forColumn(tables, "map_markers", "icon_id", [&](const Cell& c) {
    // Only marker ids below 1000 name item icons; the marker atlas below applies the same cut.
    if (asInt(c) < 1000) names.insert("items/item_icon_" + std::to_string(asInt(c)));
  });
  for (int n = 0; n <= 5; ++n) names.insert("items/item_common_" + std::to_string(n));
  return {names.begin(), names.end()};
}

std::vector<AssetFile> buildAssets(const World& w, const std::vector<Table>& tables,
                                   const std::vector<std::string>& fixed) {
  std::vector<AssetFile> out;
  // Fixed and table-derived names merge in one set, so a name listed both ways gets one picture.
  std::set<std::string> names(fixed.begin(), fixed.end());
  for (const auto& name : imageNames(tables)) names.insert(name);
  // Monster portraits by icon name; every other name gets its pictogram.
  std::vector<PortraitSubject> roster;
  for (const auto& m : w.monsters) roster.push_back({m.id, m.sizeClass});
  // looks is read by index alongside w.monsters, so it needs one entry per roster subject in
  // roster order; the map holds pointers into looks, which lives until the function returns.
  const std::vector<PortraitLooks> looks = portraitLooks(roster);
  std::map<std::string, const PortraitLooks*> portraits;
  for (std::size_t i = 0; i < w.monsters.size(); ++i)
    portraits["img_icon_mon/img_icon_mon_" + w.monsters[i].icon] = &looks[i];
  for (const auto& name : names) {
    const auto portrait = portraits.find(name);
    const std::string picture =
        portrait != portraits.end() ? portraitSvg(*portrait->second, 48) : pictureSvg(name, 48);
    out.push_back({name + ".svg", bytesOf(picture), true});
  }

  // Marker icons atlas: 128 x 128 cells, 16 per row. The map tints icons by multiplying them with
  // the marker's colour, so they are drawn light: a white disc in a dark ring with a dark sign.
  std::vector<std::pair<std::string, long>> icons;
  std::set<std::int64_t> markerIcons;
  for (const auto& m : w.markers)
    if (m.iconId < 1000) markerIcons.insert(m.iconId);
  // Atlas order: marker ids ascending, then six common icons with ids 3000 to 3005, then the main
  // and sub camps at 2000 and 2001.
  for (std::int64_t id : markerIcons)
    icons.push_back({"item_icon_" + std::to_string(id) + ".png", static_cast<long>(id)});
  for (int n = 0; n <= 5; ++n) icons.push_back({"item_common_" + std::to_string(n) + ".png", 3000 + n});
  icons.push_back({"camp_main.png", 2000});
  icons.push_back({"camp_sub.png", 2001});
  const int cell = 128, perRow = 16;
  ordered_json iconJson;
  iconJson["frames"] = ordered_json::object();
  std::vector<long> ids;
  for (std::size_t i = 0; i < icons.size(); ++i) {
    // Cell i sits at column i % 16 and row i / 16: cell 17 is at (128, 128).
    const int x = static_cast<int>(i % perRow) * cell, y = static_cast<int>(i / perRow) * cell;
    // ids follows frame order; markerSheetSvg gets it with the same cell size and row length.
    ids.push_back(icons[i].second);
    iconJson["frames"][icons[i].first] = frame(x, y, cell, cell, false, 0, 0, cell, cell);
  }
  iconJson["meta"] = {{"image", "icons.png"}};
  out.push_back({"texturesheets/icons.json", jsonBytes(iconJson)});
  out.push_back({"texturesheets/icons.svg", bytesOf(markerSheetSvg(ids, cell, perRow)), true});

  // One atlas per map with its floors side by side; one floor frame is trimmed (its empty top
  // band is left out of the atlas).
  const int floorSize = kFloorPixels;
  const int trimTop = 64;
  bool trimmedDone = false;
  for (const auto& m : w.maps) {
    Raster img(floorSize * m.layers, floorSize);
    ordered_json j;
    j["frames"] = ordered_json::object();
    for (int f = 0; f < m.layers; ++f) {
      char name[40];
      // Map 7 names its first floor map_007_IAM.png and floor index 1 map_007_2_IAM.png.
      if (f == 0)
        std::snprintf(name, sizeof name, "map_%03d_IAM.png", m.mapId);
      else
        std::snprintf(name, sizeof name, "map_%03d_%d_IAM.png", m.mapId, f + 1);
      // Only one floor in the whole world is trimmed: the top floor of the first map with more
      // than one layer, since trimmedDone carries across maps.
      const bool trim = !trimmedDone && f == m.layers - 1 && m.layers > 1;
      const int top = trim ? trimTop : 0;
      // The stored part of a trimmed floor is the picture below its empty band.
      const Raster floor = floorPicture(m.mapId, f, floorSize, top);
      Raster stored(floorSize, floorSize - top);
      // Skips the first top rows, top * floorSize pixels of 4 bytes each, so stored holds the rows
      // from top to the bottom.
      std::copy(floor.rgba.begin() + static_cast<std::ptrdiff_t>(top) * floorSize * 4, floor.rgba.end(),
                stored.rgba.begin());
      img.blit(stored, f * floorSize, 0);
      // A trimmed frame is floorSize − 64 tall; its spriteSourceSize y of 64 puts it back below
      // the empty band within the full floor size.
      j["frames"][name] =
          frame(f * floorSize, 0, floorSize, floorSize - top, trim, 0, top, floorSize, floorSize);
      trimmedDone = trimmedDone || trim;
    }
    const std::string image = "map" + std::to_string(m.mapId) + ".png";
    j["meta"] = {{"image", image}};
    out.push_back({"texturesheets/map" + std::to_string(m.mapId) + ".json", jsonBytes(j)});
    out.push_back({"texturesheets/map" + std::to_string(m.mapId) + ".pam", bytesOf(pamBytes(img)), true});
  }
  return out;
}
