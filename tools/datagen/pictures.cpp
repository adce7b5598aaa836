/*
 * Turns a picture name into SVG text by stacking template files. pictureSvg takes the number at
 * the end of the name and picks a family by the name's folder prefix. Each family looks the number
 * up in a fixed table of template paths; numbers not in the table fall back to a generated item
 * shape, gatherable, skill emblem or medal. SvgPicture::add places each template with optional
 * parameter inks and a transform string, and then chains transforms. markerSheetSvg reuses the
 * same sign choice to lay out map markers in a grid.
 */
#include "pictures.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

namespace {

// Item shapes, by the number modulo kItemShapes.
constexpr int kItemShapes = 30;
// gatherable indexes this array by position (3, 4, 1, 2, 10, 11), so reordering it changes the
// gatherable pictures.
const char* const kItemShapeNames[kItemShapes] = {
    "potion",        "herb", "mushroom", "ore",  "bone",         "scale",      "hide",        "claw",
    "fang",          "gem",  "bug",      "fish", "meat",         "ammunition", "barrel_bomb", "trap",
    "whetstone",     "book", "ticket",   "coin", "thread_spool", "shell",      "horn",        "feather",
    "wing_membrane", "tail", "egg",      "nut",  "honey_jar",    "pickaxe"};
constexpr int kSkillGlyphs = 16;
// skillEmblem and medal both index this array by number modulo kSkillGlyphs.
const char* const kGlyphNames[kSkillGlyphs] = {"sword",     "shield", "heart",   "boot",  "eye",  "fist",
                                               "flask",     "bolt",   "feather", "clock", "star", "crown",
                                               "hourglass", "anvil",  "leaf",    "target"};
// The ink of the map markers' signs: white, so the marker's colour multiplies through.
const PictureParams kMarkerInk{{"fill", "#ffffff"}, {"shade", "#b8b8b8"}, {"line", "#2a2a2a"}};

// Walks back over the trailing digits and returns -1 if there are none. Only the first 9 digits of
// the run are parsed, so the value fits even a 32-bit long. For example, "misc/icon_0147" gives
// 147.
long trailingNumber(const std::string& name) {
  std::size_t end = name.size();
  std::size_t start = end;
  while (start > 0 && name[start - 1] >= '0' && name[start - 1] <= '9') --start;
  if (start == end) return -1;
  return std::stol(name.substr(start, std::min<std::size_t>(end - start, 9)));
}

bool startsWith(const std::string& s, const char* prefix) {
  // rfind starting at position 0 can only match at the very start, so this tests for the prefix
  // without scanning the whole string.
  return s.rfind(prefix, 0) == 0;
}

const char* lookup(const std::map<long, const char*>& table, long n) {
  const auto it = table.find(n);
  // Returns null for a missing key, so callers can test the result in an if with an initializer.
  return it == table.end() ? nullptr : it->second;
}

// Two transforms, one after the other.
std::string then(const std::string& first, const std::string& second) {
  // SVG applies a space-separated transform list left to right as nested transforms. An empty
  // first avoids a leading space.
  return first.empty() ? second : first + " " + second;
}

// An item shape and, past the first round of shapes, a pip per round in the corner.
void itemShape(SvgPicture& p, long n, const PictureParams& ink = {}, const std::string& at = "") {
  // Adding kItemShapes before the second modulo keeps the index non-negative: n = -1 gives 29, the
  // pickaxe. n = 65 gives shape 5 with 2 pips.
  const long shape = (n % kItemShapes + kItemShapes) % kItemShapes;
  p.add(std::string("items/") + kItemShapeNames[shape], ink, at);
  // The pips step 10 units left each, at x offsets 0, -10, -20 and so on. For negative n the loop
  // does not run.
  for (long i = 0; i < n / kItemShapes; ++i)
    p.add("items/variant_pip", ink, then(at, "translate(" + svg::number(-10.0 * i) + " 0)"));
}

void gatherable(SvgPicture& p, long kind, const PictureParams& ink = {}, const std::string& at = "") {
  static const int shapes[] = {3, 4, 1, 2, 10, 11};  // ore, bone, herb, mushroom, bug, fish
  // kind cycles through the six shapes, e.g. kind 7 gives index 1, the bone.
  p.add(std::string("items/") + kItemShapeNames[shapes[kind % 6]], ink, at);
}

// Skill emblems: a glyph on a coloured plate; the plate turns its colour and shape with the
// number, so every number below kSkillGlyphs × 14 has a picture of its own.
void skillEmblem(SvgPicture& p, long n) {
  // Example: n = 37 gives glyph 5 (fist) and palette 2, so hue = fmod(295, 360) = 295 on the
  // six-sided plate.
  const long glyph = n % kSkillGlyphs < 0 ? kSkillGlyphs - 1 : n % kSkillGlyphs;
  const long palette = n / kSkillGlyphs;
  // Each palette moves the hue 137.5 degrees on, so neighbouring palettes land far apart on the
  // colour wheel.
  const double hue = std::fmod(palette * 137.5 + 20, 360.0);
  p.add(palette % 2 ? "marks/skill_plate_8" : "marks/skill_plate_6",
        {{"light", svg::colour(hslArgb(hue, 0.6, 0.48))}, {"dark", svg::colour(hslArgb(hue, 0.55, 0.22))}});
  p.add(std::string("marks/glyph_") + kGlyphNames[glyph]);
}

// A medal: the ribbon's hue turns with the number, the metal is gold, silver or bronze, and a
// glyph is struck into the disc.
void medal(SvgPicture& p, long n) {
  // Remainders 0, 1 and 2 pick the first, second and third metal in turn. A negative n with
  // remainder -1 or -2 falls through to the third.
  const Argb metal = n % 3 == 0 ? 0xFFE8C050 : n % 3 == 1 ? 0xFFD0D4DA : 0xFFC8844A;
  // The ribbon hue steps 47 degrees per number, e.g. n = 8 gives 376 mod 360 = 16.
  p.add("marks/medal", {{"ribbon", svg::colour(hslArgb(std::fmod(n * 47.0, 360.0), 0.6, 0.5))},
                        {"metal-light", svg::colour(mixArgb(metal, 0xFFFFFFFF, 0.4))},
                        {"metal", svg::colour(metal)}});
  // The glyph comes from n / 3, so each run of three consecutive numbers shares a glyph and shows
  // it in the three different metals.
  const long glyph = (n / 3) % kSkillGlyphs < 0 ? kSkillGlyphs - 1 : (n / 3) % kSkillGlyphs;
  // Read right to left, this moves the glyph's point (50,50) to the origin, shrinks it to 0.42,
  // and sets it at (50,64) on the disc.
  p.add(std::string("marks/glyph_") + kGlyphNames[glyph],
        {{"ink", svg::colour(mixArgb(metal, 0xFF000000, 0.55))}},
        "translate(50 64) scale(0.42) translate(-50 -50)");
}

void facility(SvgPicture& p, long n) {
  // These are the same numbers facilityMark in pictograms_places.cpp draws, each mapped to its
  // template under places/.
  static const std::map<long, const char*> places{
      {150, "bowgun_part"},  {216, "companion_trap"}, {228, "name_plate"},     {248, "star"},
      {252, "trade_boat"},   {258, "shop"},           {270, "riding"},         {273, "support_ship"},
      {280, "exchange"},     {281, "collection"},     {284, "grill"},          {286, "paw"},
      {324, "meal"},         {331, "vine_trap"},      {332, "snapping_plant"}, {344, "quicksand"},
      {356, "binding_rope"}, {364, "parry"}};
  if (const char* place = lookup(places, n))
    p.add(std::string("places/") + place);
  else
    skillEmblem(p, n);
}

// The items/ folder: decorations by size, cell headings, and items by shape.
void itemsFolderIcon(SvgPicture& p, long n, const std::string& at = "") {
  static const std::map<long, const char*> icons{{6, "whetstone"},     {11, "pouch"},
                                                 {20, "coating_vial"}, {53, "decoration_cluster"},
                                                 {63, "decoration_1"}, {64, "decoration_2"},
                                                 {65, "decoration_3"}, {66, "decoration_4"},
                                                 {69, "footprint"},    {200, "decoration_4_large"},
                                                 {204, "forge"}};
  // The transform is passed through so map marker signs can be placed inside their cell.
  if (const char* icon = lookup(icons, n))
    p.add(std::string("items/") + icon, {}, at);
  else
    itemShape(p, n, {}, at);
}

void miscPicture(SvgPicture& p, long n) {
  // These numbers are looked up only for img_icon_misc/ names. The same number means something
  // else in other families, e.g. 150 here is a mark but in itemPicture it leads to a facility.
  static const std::map<long, const char*> marks{{141, "element_fire"},
                                                 {142, "element_water"},
                                                 {143, "element_thunder"},
                                                 {144, "element_ice"},
                                                 {145, "element_dragon"},
                                                 {146, "ailment_poison"},
                                                 {147, "ailment_deadly_poison"},
                                                 {148, "ailment_paralysis"},
                                                 {149, "ailment_stun"},
                                                 {150, "ailment_sleep"},
                                                 {151, "ailment_blast"},
                                                 {152, "ailment_bleeding"},
                                                 {161, "ailment_webbed"},
                                                 {162, "help"},
                                                 {163, "ailment_stench"},
                                                 {164, "ailment_frenzy"},
                                                 {167, "ailment_defence_down"},
                                                 {169, "ailment_freezing"},
                                                 {170, "attack_roar"},
                                                 {171, "attack_wind_pressure"},
                                                 {172, "attack_storm"},
                                                 {173, "attack_tremor"},
                                                 {174, "attack_shockwave"},
                                                 {175, "attack_falling_rocks"},
                                                 {176, "attack_whirlwind"},
                                                 {177, "attack_storm"},
                                                 {216, "no_effect"},
                                                 {234, "star_badge"}};
  // 160 borrows the meal template from places/. Any other number without a mark gets a skill
  // emblem.
  if (const char* mark = lookup(marks, n))
    p.add(std::string("marks/") + mark);
  else if (n == 160)
    p.add("places/meal");
  else
    skillEmblem(p, n);
}

void statPicture(SvgPicture& p, long n) {
  // Used only for img_icon_prop/ names, keyed by their trailing number.
  static const std::map<long, const char*> stats{
      {0, "stat_attack"},       {1, "stat_no_element"},    {2, "stat_sharpness"},        {3, "stat_affinity"},
      {4, "stat_defence"},      {5, "stat_resistance"},    {7, "stat_health"},           {8, "stat_stamina"},
      {10, "stat_meal_attack"}, {12, "stat_meal_defence"}, {13, "stat_meal_resistance"}, {21, "stat_phial"}};
  // Offsetting by 200 keeps these emblems apart from the low skill numbers. For example, n = 6
  // gives 206: glyph 14 (leaf), palette 12, hue 1670 mod 360 = 230.
  if (const char* stat = lookup(stats, n))
    p.add(std::string("marks/") + stat);
  else
    skillEmblem(p, 200 + n);
}

// img_icon_item/ and anything else: item, gear, quest and facility pictures.
void itemPicture(SvgPicture& p, long n) {
  static const std::map<long, const char*> pictures{{33, "items/ammunition"},
                                                    {121, "gear/helm"},
                                                    {122, "gear/chest"},
                                                    {123, "gear/arms"},
                                                    {124, "gear/waist"},
                                                    {125, "gear/legs"},
                                                    {126, "gear/talisman"},
                                                    {127, "gear/sword_and_shield"},
                                                    {128, "gear/great_sword"},
                                                    {129, "gear/long_sword"},
                                                    {130, "gear/dual_blades"},
                                                    {131, "gear/lance"},
                                                    {132, "gear/gunlance"},
                                                    {133, "gear/hammer"},
                                                    {134, "gear/hunting_horn"},
                                                    {135, "gear/switch_axe"},
                                                    {136, "gear/charge_blade"},
                                                    {137, "gear/insect_glaive"},
                                                    {138, "gear/bow"},
                                                    {139, "gear/heavy_bowgun"},
                                                    {140, "gear/light_bowgun"},
                                                    {141, "gear/kinsect_horn"},
                                                    {142, "gear/kinsect_pincers"},
                                                    {143, "gear/helm_with_ears"},
                                                    {144, "gear/companion_chest"},
                                                    {145, "gear/companion_club"},
                                                    {146, "gear/companion_blade"},
                                                    {147, "items/gem_3_facets"},
                                                    {148, "items/pouch"},
                                                    {163, "gear/artian_core"},
                                                    {164, "gear/artian_edge"},
                                                    {165, "gear/artian_grip"},
                                                    {166, "gear/artian_ornament"},
                                                    {181, "places/mission"},
                                                    {182, "places/side_mission"},
                                                    {195, "places/quest_hunt"},
                                                    {196, "places/quest_slay"},
                                                    {197, "places/quest_capture"},
                                                    {200, "places/quest"}};
  // The table wins first; then numbers from 150 up go to facility and lower ones get an item
  // shape. For example, 150 is not in the table and becomes the bowgun part, and 100 becomes shape
  // 10 (bug) with 3 pips.
  if (const char* picture = lookup(pictures, n))
    p.add(picture);
  else if (n >= 150)
    facility(p, n);
  else
    itemShape(p, n);
}

void markerSign(SvgPicture& p, long id, const std::string& at) {
  // 2000 and 2001 are the camps. From 3000 up, the offset picks a gatherable in the white marker
  // ink so the marker's colour shows through. Every other id uses the items/ folder icons.
  if (id == 2000 || id == 2001)
    p.add(id == 2000 ? "map/camp_main" : "map/camp_sub", {}, at);
  else if (id >= 3000)
    gatherable(p, id - 3000, kMarkerInk, at);
  else
    itemsFolderIcon(p, id, at);
}

}  // namespace

// "items/item_common_" must be tested before "items/", because the shorter prefix also matches it.
// A name with no trailing digits passes n = -1 to its family.
std::string pictureSvg(const std::string& name, int size) {
  SvgPicture p(size, size);
  const long n = trailingNumber(name);
  if (startsWith(name, "img_icon_misc/"))
    miscPicture(p, n);
  else if (startsWith(name, "img_icon_prop/"))
    statPicture(p, n);
  else if (startsWith(name, "img_icon_medal/"))
    medal(p, n);
  else if (startsWith(name, "items/item_common_"))
    gatherable(p, n);
  else if (startsWith(name, "items/"))
    itemsFolderIcon(p, n);
  else
    itemPicture(p, n);
  return p.text();
}

std::string markerSheetSvg(const std::vector<long>& ids, int cell, int perRow) {
  // Rounds up: 10 ids at 4 per row give 3 rows. No ids give 0 rows.
  const int rows = (static_cast<int>(ids.size()) + perRow - 1) / perRow;
  SvgPicture sheet(cell * perRow, cell * rows, cell * perRow, cell * rows);
  for (std::size_t i = 0; i < ids.size(); ++i) {
    // Fills row by row. With 4 per row and a cell of 64, id 5 lands at x = 64, y = 64.
    const int x = static_cast<int>(i % perRow) * cell, y = static_cast<int>(i / perRow) * cell;
    // scale(cell / 100) fits the 100-unit templates into one cell, e.g. 0.64 for a cell of 64.
    const std::string at = "translate(" + std::to_string(x) + " " + std::to_string(y) + ") scale(" +
                           svg::number(cell / 100.0) + ")";
    // The marker is added before its sign, so the sign is drawn on top. The sign's extra
    // translate(22 22) scale(0.56) makes it span 22 to 78 of the cell's 100 units, centred at 50.
    sheet.add("map/marker", {}, at);
    // The sign sits on the disc at a little over half its size.
    markerSign(sheet, ids[i], at + " translate(22 22) scale(0.56)");
  }
  return sheet.text();
}
