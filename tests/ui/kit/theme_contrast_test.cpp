// Text a player must read stands out from what it is drawn on: the theme's text and background
// pairs, composed as the views paint them (translucent layers over the page's picture), measured
// by the WCAG contrast ratio. Plain text needs 4.5:1; a few colours the look was designed with are
// kept between 3:1 and 4.5:1 (each named below). Outlined text reads by its outline: the outline
// against the background and the fill against the outline. A colour that alone tells something
// (the artian editor's green "shared" element) must also show against the background itself.
#include <gtest/gtest.h>

#include <QtGui/QImage>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <optional>
#include <vector>

#include "kit_test_support.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"

namespace {

double linearChannel(double c) {
  return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

double relativeLuminance(const QColor& c) {
  return 0.2126 * linearChannel(c.redF()) + 0.7152 * linearChannel(c.greenF()) + 0.0722 * linearChannel(c.blueF());
}

double contrastRatio(const QColor& a, const QColor& b) {
  const double la = relativeLuminance(a), lb = relativeLuminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// `over` painted on the opaque `under`.
QColor paintedOver(const QColor& top, const QColor& under) {
  const double a = top.alphaF();
  return QColor::fromRgbF(static_cast<float>(top.redF() * a + under.redF() * (1 - a)),
                          static_cast<float>(top.greenF() * a + under.greenF() * (1 - a)),
                          static_cast<float>(top.blueF() * a + under.blueF() * (1 - a)));
}

// The page's picture as a colour: the mean of the installed background.
std::optional<QColor> pagePictureColour() {
  const QImage picture(QString::fromStdString(
      (std::filesystem::path(OLLARO_BUILD_ROOT) / "assets" / "ui" / "bg.jpg").string()));
  if (picture.isNull()) return std::nullopt;
  double r = 0, g = 0, b = 0;
  for (int y = 0; y < picture.height(); ++y) {
    for (int x = 0; x < picture.width(); ++x) {
      const QColor c = picture.pixelColor(x, y);
      r += c.redF();
      g += c.greenF();
      b += c.blueF();
    }
  }
  const double n = double(picture.width()) * picture.height();
  return QColor::fromRgbF(static_cast<float>(r / n), static_cast<float>(g / n), static_cast<float>(b / n));
}

enum class TextReading {
  plain,     // read by its fill
  outlined,  // read by its outline
  coded,     // its colour alone tells something: the fill must show, outline or not
};

struct TextPair {
  const char* what;
  QColor text;
  std::vector<QColor> layers;  // what the text is drawn on, lowest first, over the page
  TextReading kind = TextReading::plain;
  QColor outline{};
  double bar = 4.5;  // 3 where a colour of the look is kept below 4.5
};

using ThemeContrast = KitTest;

TEST_F(ThemeContrast, TextStandsOutFromWhatItIsDrawnOn) {
  const std::optional<QColor> page = pagePictureColour();
  ASSERT_TRUE(page) << "the kit's pictures are drawn at build time (kit_assets)";
  const AppStyleSetting& theme = AppTheme::cur();
  const QColor primary = SharedColor::primaryColor;
  const QColor active = SharedColor::primaryColorActive;
  const QColor white = SharedColor::contrastColor;
  const auto withAlpha = [](QColor c, int a) {
    c.setAlpha(a);
    return c;
  };
  const QColor gradientMiddle = paintedOver(withAlpha(palette::accountButtonFrom, 220), palette::frostedFallback);
  const QColor gradientEnd = paintedOver(withAlpha(palette::accountButtonTo, 220), palette::frostedFallback);
  const std::vector<TextPair> pairs = {
      // The page and its light panels.
      {"titles, labels and body text", *theme.label.color, {}},
      {"text on a translucent light panel", *theme.body.color, {withAlpha(white, 96)}},
      {"links and highlighted options", *theme.link.color, {}},
      {"the weapon-skill warning (red 900, kept)", palette::skillWarning, {}, TextReading::plain, {}, 3},
      {"an unselected segment's caption", *AppStyleSetting::radioButton(false).color,
       {withAlpha(SharedColor::inactiveColor, 60)}},
      {"a selected segment's caption", *AppStyleSetting::radioButton(true).color, {active}},
      // Bands, buttons and fields.
      {"captions on the dark bands", *theme.headerCell.color, {primary}},
      {"captions on the crimson headers", white, {active}},
      {"a search field's placeholder", palette::placeholderText, {palette::fieldFill}},
      {"secondary text on a white field", palette::secondaryTextOnLight, {palette::fieldFill}},
      {"the stop button's caption (red, kept)", white, {palette::danger}, TextReading::plain, {}, 3},
      {"a badge's count (red 500, kept)", palette::textOnDark, {palette::notice}, TextReading::plain, {}, 3},
      {"a toast's text (blue 500, kept)", palette::textOnDark, {palette::toastInfo}, TextReading::plain, {}, 3},
      {"a warning toast's text (deep orange, kept)", palette::textOnDark, {palette::toastWarning}, TextReading::plain,
       {}, 3},
      {"a copied toast's text (blue A200, kept)", palette::textOnDark, {palette::toastCopied}, TextReading::plain, {}, 3},
      {"the account buttons' captions, amber end", palette::accountButtonText, {gradientMiddle}},
      {"the account buttons' captions, orange end", palette::accountButtonText, {gradientEnd}},
      // Bubbles and tips.
      {"a tip's paragraphs", palette::tipText, {palette::bubbleFill}},
      {"a tip's warning", palette::tipWarning, {palette::bubbleFill}},
      {"secondary text on a dark panel", palette::dimTextOnDark, {palette::bubbleFill}},
      {"a weapon tree row's label", palette::highlightGold, {palette::windowBlack, palette::bubbleFill}},
      // Outlined names.
      {"a list card's name", *theme.listTitle.color,
       {withAlpha(white, 128), palette::titleBorderFill}, TextReading::outlined, primary},
      {"a chosen skill's name at its top level", palette::skillMaxed,
       {SharedColor::selectColor, palette::titleBorderFill}, TextReading::outlined, primary},
      {"an extra skill's name on its wanted wash", white, {palette::extraWanted}, TextReading::outlined, primary},
      {"an extra skill's name on its found wash", white, {palette::extraFound}, TextReading::outlined, primary},
      {"a wanted skill's name on the search page", *theme.skillLevel.color, {withAlpha(white, 96)},
       TextReading::outlined, primary},
      // The artian editor: the part and roll rows, plain and selected.
      {"an artian part's name", white, {palette::artianRow}, TextReading::coded, primary},
      {"an artian element another part shares", palette::artianShared, {palette::artianRow}, TextReading::coded, primary},
      {"an artian element of one part (grey, kept)", palette::artianPlain, {palette::artianRow}, TextReading::coded,
       primary, 3},
      {"the selected artian part's name", white, {palette::artianRowSelected}, TextReading::coded, primary},
      {"a shared element on the selected part", palette::artianShared, {palette::artianRowSelected}, TextReading::coded,
       primary},
      {"an element of one part on the selected part (grey, kept)", palette::artianPlain,
       {palette::artianRowSelected}, TextReading::coded, primary, 3},
  };
  for (const TextPair& p : pairs) {
    SCOPED_TRACE(p.what);
    QColor background = *page;
    for (const QColor& layer : p.layers) background = paintedOver(layer, background);
    const QColor fill = paintedOver(p.text, background);
    if (p.kind != TextReading::outlined) {
      // Plain text, and a colour that alone tells something: the fill itself must show.
      EXPECT_GE(contrastRatio(fill, background), p.bar);
      continue;
    }
    // The outline (drawn opaque) against the background, and the fill against the outline.
    EXPECT_GE(contrastRatio(p.outline, background), 3.0) << "the outline";
    EXPECT_GE(contrastRatio(fill, p.outline), p.bar) << "the fill against its outline";
  }
}

TEST_F(ThemeContrast, TheRatioIsTheStandardOne) {
  EXPECT_NEAR(contrastRatio(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(contrastRatio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
  EXPECT_NEAR(contrastRatio(Qt::white, Qt::white), 1.0, 1e-9);
}

}  // namespace
