// Text a player must read stands out from what it is drawn on: the theme's text and background
// pairs, composed as the views paint them (translucent layers over the page's picture), measured
// by the WCAG contrast ratio. Plain text needs 4.5:1; a few colours the look was designed with are
// kept between 3:1 and 4.5:1 (each named below). Outlined text reads by its outline: the outline
// against the background and the fill against the outline. A colour that alone tells something
// (the artian editor's green "shared" element) must also show against the background itself.
//
// The program's pages and dialogs are measured as they are painted (app_tests'
// PaintedTextContrast, with the probe tested at the end of this file); the pairs here hold the
// look's pairs wherever they are used, and what the probe cannot tell from the pixels: that a
// coded text's colour shows against the background itself, and that an outline shows at all.
#include <gtest/gtest.h>

#include <QtGui/QImage>
#include <QtGui/QPainter>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

#include <filesystem>
#include <optional>
#include <vector>

#include "kit_test_support.h"
#include "support/text_contrast.h"
#include "ui/kit/auto_size_text.h"
#include "ui/kit/decorated_box.h"
#include "ui/kit/fit_box.h"
#include "ui/kit/outlined_text.h"
#include "ui/kit/theme.h"
#include "ui/kit/theme_colors.h"
#include "ui/kit/theme_palette.h"

namespace {

using text_contrast::paintedOver;
using text_contrast::ratio;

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
      {"a toast's text (blue 700)", palette::textOnDark, {palette::toastDefault}, TextReading::plain},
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
      EXPECT_GE(ratio(fill, background), p.bar);
      continue;
    }
    // The outline (drawn opaque) against the background, and the fill against the outline.
    EXPECT_GE(ratio(p.outline, background), 3.0) << "the outline";
    EXPECT_GE(ratio(fill, p.outline), p.bar) << "the fill against its outline";
  }
}

TEST_F(ThemeContrast, TheRatioIsTheStandardOne) {
  EXPECT_NEAR(ratio(Qt::black, Qt::white), 21.0, 1e-9);
  EXPECT_NEAR(ratio(QColor(0x77, 0x77, 0x77), Qt::white), 4.48, 0.01);
  EXPECT_NEAR(ratio(Qt::white, Qt::white), 1.0, 1e-9);
}

// The probe the program's readability check measures with: it sees text however a view paints it
// (the kit's glyph outlines, a painter's text, a style's text), as the screen shows it: under each
// part of a run what lies there, and only text the screen shows.

// Paints `text` in `ink` over its fill: the whole view, or only its left half; with `halo`, first
// the text in the halo's colour one pixel to each side, as a legible text over a picture is drawn.
class PaintedLine : public QWidget {
 public:
  PaintedLine(QString text, QColor ink, QColor fill, bool halfFilled = false, QColor halo = {})
      : text_(std::move(text)), ink_(ink), fill_(fill), halfFilled_(halfFilled), halo_(halo) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.fillRect(halfFilled_ ? rect().adjusted(0, 0, -width() / 2, 0) : rect(), fill_);
    QFont f = font();
    f.setPixelSize(18);
    p.setFont(f);
    if (halo_.isValid()) {
      p.setPen(halo_);
      for (const QPoint offset : {QPoint(-1, 0), QPoint(1, 0), QPoint(0, -1), QPoint(0, 1)})
        p.drawText(rect().translated(offset), Qt::AlignCenter, text_);
    }
    p.setPen(ink_);
    p.drawText(rect(), Qt::AlignCenter, text_);
  }

 private:
  QString text_;
  QColor ink_, fill_;
  bool halfFilled_;
  QColor halo_;
};

// Paints one run near its top and one near its bottom, black on white.
class TwoRuns : public QWidget {
 public:
  TwoRuns(QString top, QString bottom) : top_(std::move(top)), bottom_(std::move(bottom)) {}

 protected:
  void paintEvent(QPaintEvent*) override {
    QPainter p(this);
    p.fillRect(rect(), Qt::white);
    p.setPen(Qt::black);
    p.drawText(QRect(0, 0, width(), 40), Qt::AlignCenter, top_);
    p.drawText(QRect(0, height() - 40, width(), 40), Qt::AlignCenter, bottom_);
  }

 private:
  QString top_, bottom_;
};

QWidget* onFill(QWidget* view, const QColor& fill) {
  BoxDecoration d;
  d.fill = fill;
  return new DecoratedBox(view, d);
}

QWidget* kitText(const QString& text, const QColor& ink, const QColor& fill) {
  AutoSizeText::Options o;
  o.style.color = ink;
  o.style.size = 18;
  o.alignment = Qt::AlignCenter;
  return onFill(new AutoSizeText(text, o), fill);
}

// The kit's outlined text: `ink` over an outline of `outline` `width` wide, on `fill`.
QWidget* outlinedText(const QString& text, const QColor& ink, const QColor& outline, qreal width,
                      const QColor& fill) {
  OutlinedText::Options o;
  o.style.color = ink;
  o.style.size = 18;
  o.strokeColor = outline;
  o.strokeWidth = width;
  return onFill(new OutlinedText(text, o), fill);
}

// `view` laid out at twice the room it is shown in: a box draws it at half its size.
QWidget* halved(QWidget* view) {
  view->setFixedSize(600, 120);
  return new FitBox(view);
}

using PaintedTextProbe = KitTest;

TEST_F(PaintedTextProbe, MeasuresEachRunAgainstWhatLiesUnderIt) {
  const QColor orange(0xFF, 0x6E, 0x40);
  struct Case {
    const char* what;
    QWidget* view;
    double expected;  // the run's ratio
  };
  const std::vector<Case> cases = {
      {"the kit's text, white on orange", kitText("Sign out", Qt::white, orange), 2.78},
      {"the kit's text, black on orange", kitText("Sign out", Qt::black, orange), 7.55},
      {"a painter's text at half strength",
       new PaintedLine("Find something", QColor(0, 0, 0, 128), Qt::white),
       ratio(QColor(0x80, 0x80, 0x80), Qt::white)},
      // Half the run stands on black, half on the white page: it is as readable as its worst part.
      {"a run longer than its fill", new PaintedLine("Weapon skills and more", Qt::white, Qt::black, true),
       1.0},
      // An outlined text reaches the screen as a finished picture of itself: its glyphs read
      // against their outline, whatever the fill around it; without an outline, against the fill.
      {"an outlined text, white over a brown outline on white",
       outlinedText("Weapon skill", Qt::white, palette::primaryBrown, 4, Qt::white),
       ratio(Qt::white, palette::primaryBrown)},
      {"an outlined text without its outline, crimson on white",
       outlinedText("Weapon skill", palette::crimson, palette::primaryBrown, 0, Qt::white),
       ratio(palette::crimson, Qt::white)},
      // A box that shows its content smaller draws it through a picture of its own: the texts in
      // it are measured where the box shows them, over what lies under them there.
      {"the kit's text in a box at half its size",
       onFill(halved(kitText("Sign out", Qt::black, orange)), Qt::white), 7.55},
      {"a painter's text in a box at half its size",
       onFill(halved(new PaintedLine("Find something", QColor(0, 0, 0, 128), Qt::white)), Qt::white),
       ratio(QColor(0x80, 0x80, 0x80), Qt::white)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto view = shown(c.view, {300, 60});
    const std::vector<text_contrast::PaintedText> runs = text_contrast::paintedTexts(view.get());
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_NEAR(runs[0].ratio, c.expected, 0.06);
  }
}

TEST_F(PaintedTextProbe, AHaloIsPartOfItsTextNotItsBackground) {
  // White text over a pale fill, drawn over a dark halo: the one run is the white text, measured
  // against the pale fill the halo stands on.
  const QColor pale(0xF0, 0xE8, 0xD8);
  const auto view =
      shown(new PaintedLine("hunter@example.com", Qt::white, pale, false, QColor(0, 0, 0, 90)), {300, 60});
  const std::vector<text_contrast::PaintedText> runs = text_contrast::paintedTexts(view.get());
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].ink, QColor(Qt::white));
  EXPECT_NEAR(runs[0].ratio, ratio(Qt::white, pale), 0.06);
}

TEST_F(PaintedTextProbe, TextTheScreenDoesNotShowIsLeftOut) {
  // A page with a run under an opaque page stacked over it, and a list whose second run is
  // scrolled out of its view (the list paints it all the same).
  auto* page = new QWidget;
  auto* column = new QVBoxLayout(page);
  auto* covered = new PaintedLine("under the page above", Qt::white, QColor(0xEE, 0xEE, 0xEE));
  covered->setFixedHeight(60);
  column->addWidget(covered);
  auto* list = new TwoRuns("shown", "scrolled away");
  list->setFixedSize(260, 300);
  auto* scroll = new QScrollArea;
  scroll->setWidget(list);
  scroll->setFixedHeight(100);  // the run scrolled away would lie inside the window, below the list
  column->addWidget(scroll);
  column->addStretch(1);
  // Painted opaque, as a page on a stack is over its picture: not a widget the window system knows
  // to be opaque, so what lies under it is painted too.
  auto* above = new PaintedLine(QString(), Qt::black, QColor(0xF0, 0xE8, 0xD8));
  above->setParent(page);
  above->setGeometry(0, 0, 300, 80);
  const auto view = shown(page, {300, 400});
  above->raise();

  const std::vector<text_contrast::PaintedText> runs = text_contrast::paintedTexts(view.get());
  ASSERT_EQ(runs.size(), 1u);
  EXPECT_EQ(runs[0].text, "shown");
}

}  // namespace
