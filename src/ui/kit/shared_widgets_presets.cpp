// shared_widgets: build presets and game colours.
#include <map>
#include <mutex>
#include <set>

#include "base/sdk/core/logger.h"
#include "ui/kit/css_color.h"
#include "ui/kit/kit_seams.h"
#include "ui/kit/shared_image.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme_palette.h"

namespace shared_widgets {

// Ids jump from 8 to 20; any id not in the table has no colour.
const std::vector<std::pair<int, QRgb>>& colorPresetNames() {
  static const std::vector<std::pair<int, QRgb>> table = {
      {1, 0xFFEDEBFC},  {2, 0xFFFFFFFF},  {3, 0xFFE1F589},  {4, 0xFF95E5A9},  {5, 0xFFA2E3DB},
      {6, 0xFF7A93E6},  {7, 0xFFBD95F8},  {8, 0xFFDEA480},  {20, 0xFFD66471}, {21, 0xFF75BD8C},
      {22, 0xFF798FEE}, {23, 0xFFE5D355}, {24, 0xFFA49ED0}, {25, 0xFF82CEE5}, {26, 0xFFDCAD85},
      {27, 0xFFDAA0A8}, {28, 0xFFA1B174}, {29, 0xFFCBCBCB}, {30, 0xFFBBA67A}, {31, 0xFFB7D9CD},
      {32, 0xFF6C8669}, {33, 0xFF7977C9}, {34, 0xFF6260CA}, {35, 0xFFDDD3BA}, {36, 0xFF9E3A5C},
      {37, 0xFFD37E72}, {38, 0xFFF2FA64}};
  return table;
}

const std::vector<std::pair<int, QString>>& iconPresetNames() {
  // Built once, on the first call. Ids count up from 1 through `items` and then `others`. So id 1
  // is img_icon_item_121, id 22 img_icon_item_148, id 23 items/item_icon_0, and the last id is 84.
  static const std::vector<std::pair<int, QString>> table = [] {
    constexpr int items[] = {121, 122, 123, 124, 125, 126, 128, 129, 127, 130, 133,
                             134, 131, 132, 135, 136, 137, 138, 139, 140, 147, 148};
    constexpr int others[] = {0,  57, 5,  39, 28, 7,  43, 3,  4,  1,  8,  24, 33, 21, 71, 13,
                              10, 48, 11, 12, 56, 25, 68, 47, 31, 19, 14, 20, 45, 54, 52, 30,
                              35, 9,  32, 29, 61, 55, 62, 40, 63, 50, 53, 42, 49, 2,  51, 46,
                              27, 41, 26, 79, 69, 59, 22, 23, 6,  58, 60, 36, 37, 204};
    std::vector<std::pair<int, QString>> t;
    int id = 1;
    for (int n : items) t.emplace_back(id++, "img_icon_item/img_icon_item_" + QString::number(n));
    for (int n : others) t.emplace_back(id++, "items/item_icon_" + QString::number(n));
    return t;
  }();
  return table;
}

// Linear search; an unknown id gives nullopt, which buildBuildIcon passes on as the tint.
std::optional<QColor> getColorById(int id) {
  for (const auto& [key, rgb] : colorPresetNames()) {
    if (key == id) return QColor::fromRgba(rgb);
  }
  return std::nullopt;
}

QString getIconNameById(int id) {
  for (const auto& [key, name] : iconPresetNames()) {
    if (key == id) return name;
  }
  // Unknown icon ids fall back to the question-mark asset instead of an empty name.
  return "base/item_questionmark";
}

QWidget* buildBuildIcon(int iconId, int colorId) {
  return SharedImage::getAssetImage(getIconNameById(iconId), getColorById(colorId), TintMode::multiply);
}

QColor getGameColorById(int id) {
  const KitGameData* data = KitGameData::current();
  // Missing game data or no text for the id counts as missing; text that parseCssColor rejects
  // counts as unreadable.
  const std::optional<std::string> text = data ? data->gameColourText(id) : std::nullopt;
  std::optional<QColor> colour;
  if (text) colour = parseCssColor(QString::fromStdString(*text));
  if (colour) return *colour;
  // Each id is warned about at most once per run; the lock covers only the set, so logging runs
  // outside it.
  static std::mutex mutex;
  static std::set<int> logged;
  bool first;
  {
    std::lock_guard lock(mutex);
    first = logged.insert(id).second;
  }
  if (first) {
    Logger::get("kit.colors")
        .warning(text ? "game colour " + std::to_string(id) + " unreadable, white used"
                      : "game colour " + std::to_string(id) + " missing, white used");
  }
  // Both failure cases fall back to palette::textOnDark.
  return palette::textOnDark;
}

}  // namespace shared_widgets
