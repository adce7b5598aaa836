/*
 * Builds the theme's text styles: the 35 entries of the style table from the shared colours, the
 * segmented button's captions, the font list and base font, and the type-scale roles. The table is
 * built once, on its first read through AppTheme::cur, and never rebuilt, so later colour changes
 * do not reach it. Three lists share one order: the members, kNames and members(), so that at(i)
 * and nameAt(i) describe the same style.
 */
#include "ui/kit/theme.h"

#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"

namespace {

// A null weight leaves the weight to whatever font the style is later applied to (tiny, newsDate
// and the body roles).
TextStyle style(const QColor& color, qreal size, std::optional<int> weight) {
  TextStyle s;
  s.color = color;
  s.size = size;
  s.weight = weight;
  return s;
}

// QColor::fromRgb(QRgb) ignores the value's alpha, so it is set here: 0xCC is 204 of 255, about
// 80% opaque.
QColor rgb(QRgb value, int alpha = 255) {
  QColor c = QColor::fromRgb(value);
  c.setAlpha(alpha);
  return c;
}

// Entry i names style i: this list must keep the member order that members() uses. A list shorter
// than kCount would leave its last entries null.
constexpr const char* kNames[AppStyleSetting::kCount] = {
    "title",          "groupTitle",     "tableHeader", "button",      "header",         "name",
    "label",          "body",           "bodyLight",   "listTitle",   "caption",        "headerCell",
    "newsCategory",   "groupCaption",   "tag",         "detailTitle", "checkLabel",     "selectedItem",
    "unselectedItem", "tiny",           "newsDate",    "link",        "optionText",     "optionHighlight",
    "skillLevelMax",  "skillLevelOver", "plainBold",   "skillLevel",  "skillLevelNone", "skillExcluded",
    "meatLevel0",     "meatLevel1",     "meatLevel2",  "meatLevel3",  "meatLevel4"};

}  // namespace

// Colours are read once, when the table is built; a palette change afterwards does not reach it.
AppStyleSetting::AppStyleSetting() {
  const QColor primary = SharedColor::primaryColor;
  const QColor active = SharedColor::primaryColorActive;
  const QColor contrast = SharedColor::contrastColor;
  title = style(primary, 24, 700);
  // Only title carries its own families; the other styles keep those of the base font they are
  // applied to.
  title.families = AppTheme::fontFamilies();  // the design font first
  groupTitle = style(contrast, 18, 700);
  tableHeader = style(contrast, 16, 700);
  button = style(primary, 14, 700);
  header = style(primary, 18, 700);
  name = style(primary, 16, 700);
  label = style(primary, 14, 700);
  body = style(primary, 12, 400);
  bodyLight = style(contrast, 12, 400);
  listTitle = style(contrast, 14, 700);
  caption = style(primary, 12, 600);
  headerCell = style(contrast, 12, 600);
  newsCategory = style(contrast, 12, 400);
  groupCaption = style(contrast, 14, 700);
  tag = style(contrast, 9, 700);
  detailTitle = style(primary, 16, 700);
  checkLabel = style(primary, 16, 800);
  selectedItem = style(active, 12, 800);
  unselectedItem = style(primary, 12, 400);
  tiny = style(primary, 10, std::nullopt);
  newsDate = style(primary, 8, std::nullopt);
  link = style(active, 12, 800);
  optionText = style(primary, 12, 400);
  // Setting italic to false, rather than leaving it unset, makes merged turn italic off when this
  // style is laid over an italic one.
  optionText.italic = false;
  optionHighlight = style(active, 12, 800);
  skillLevelMax = style(rgb(0xF79741), 14, 700);
  skillLevelOver = style(rgb(0xACA3DF), 14, 700);
  plainBold = style(contrast, 14, 700);
  skillLevel = style(rgb(0xFFD479), 14, 700);
  skillLevelNone = style(rgb(0xBFBFBF, 0xCC), 14, 700);
  skillExcluded = style(rgb(0xFF6161, 0xCC), 14, 700);
  meatLevel0 = style(rgb(0xBBBBBB), 14, 700);
  meatLevel1 = style(rgb(0x66CCFF), 14, 700);
  meatLevel2 = style(rgb(0xFFD700), 14, 700);
  meatLevel3 = style(rgb(0xFF9933), 14, 700);
  meatLevel4 = style(rgb(0xFF7C7C), 14, 900);
}

TextStyle AppStyleSetting::radioButton(bool selected) {
  if (selected) return style(SharedColor::contrastColor, 14, 700);
  // The primary colour stepped back (at half strength on the inactive segment's grey it read at
  // 2.6:1); the weight still tells it from the selected caption.
  QColor c = SharedColor::primaryColor;
  c.setAlpha(palette::steppedBackInkAlpha);
  return style(c, 14, 400);
}

// No bounds check: i must lie in 0 to kCount - 1.
const char* AppStyleSetting::nameAt(int i) {
  return kNames[i];
}

// The pointers point into this object, so they are valid only while it exists; the table from
// cur() lasts until exit.
std::array<const TextStyle*, AppStyleSetting::kCount> AppStyleSetting::members() const {
  return {&title,          &groupTitle,     &tableHeader, &button,      &header,         &name,
          &label,          &body,           &bodyLight,   &listTitle,   &caption,        &headerCell,
          &newsCategory,   &groupCaption,   &tag,         &detailTitle, &checkLabel,     &selectedItem,
          &unselectedItem, &tiny,           &newsDate,    &link,        &optionText,     &optionHighlight,
          &skillLevelMax,  &skillLevelOver, &plainBold,   &skillLevel,  &skillLevelNone, &skillExcluded,
          &meatLevel0,     &meatLevel1,     &meatLevel2,  &meatLevel3,  &meatLevel4};
}

const AppStyleSetting& AppTheme::cur() {
  // Initialised once, with thread-safe static initialisation. It is never deleted, so it is still
  // valid during static destruction at exit.
  static const AppStyleSetting* table = new AppStyleSetting();  // lives for the process
  return *table;
}

// Earlier families are preferred; the second supplies glyphs the first lacks.
QStringList AppTheme::fontFamilies() {
  return {"Microsoft YaHei", "Noto Sans CJK SC"};
}

QFont AppTheme::baseFont() {
  QFont f;
  f.setFamilies(fontFamilies());
  f.setPixelSize(14);
  return f;
}

// Each call builds a fresh style. bodyLarge, bodySmall and labelSmall are the same 12 px primary
// style with no weight.
TextStyle AppTheme::textRole(TextRole role) {
  const QColor primary = SharedColor::primaryColor;
  switch (role) {
    case TextRole::displayLarge:
      return style(primary, 25, 800);
    case TextRole::displayMedium:
      return style(primary, 20, 700);
    case TextRole::displaySmall:
      return style(primary, 18, 600);
    case TextRole::headlineMedium:
      return style(primary, 16, 600);
    case TextRole::headlineSmall:
      return style(primary, 14, 600);
    case TextRole::titleLarge:
      return style(primary, 14, 500);
    case TextRole::titleMedium:
      return style(primary, 16, 700);
    case TextRole::titleSmall:
      return style(primary, 14, 700);
    case TextRole::bodyLarge:
      return style(primary, 12, std::nullopt);
    case TextRole::bodyMedium:
      return style(primary, 10, std::nullopt);
    case TextRole::bodySmall:
      return style(primary, 12, std::nullopt);
    case TextRole::labelLarge:
      return style(SharedColor::contrastColor, 14, 700);
    case TextRole::labelSmall:
      return style(primary, 12, std::nullopt);
    case TextRole::headlineLarge:
    // An empty style sets nothing, so font() leaves the base font as it is and colorOr gives its
    // fallback.
    case TextRole::labelMedium:
      return {};
  }
  // Reached only for a value outside the enumerators.
  return {};
}
