/*
 * Checks the kit's theme tables against fixed values: the nine shared palette colours and the role
 * order that names them, the 35 text styles by name, colour, size and weight, the two radio
 * caption styles, the colour and icon presets, CSS colour parsing, game colours read from
 * installed data, and how changing a palette entry reaches the widgets that follow it. The palette
 * entries are static objects reached through SharedColor, so the tests read and, in the last one,
 * change the same shared state. Rebuilds caused by a colour change are posted, so that test waits
 * or settles before it counts them.
 */
#include <gtest/gtest.h>

#include "kit_test_support.h"
#include "ui/flow/flow_widget.h"
#include "ui/kit/css_color.h"
#include "ui/kit/shared_game.h"
#include "ui/kit/shared_widgets.h"
#include "ui/kit/theme.h"

namespace {

using Theme = KitTest;

// Each entry is compared by full ARGB with alpha in the top byte, so a colour kept translucent
// (backgroundColor, selectColor, highlightSelectColor) must keep its alpha as well as its RGB.
TEST_F(Theme, PaletteAndTheThirtyFiveStylesInOrder) {
  const std::pair<QColor*, QRgb> palette[] = {
      {&SharedColor::primaryColor, 0xFF2E1C08},        {&SharedColor::primaryColorActive, 0xFF992046},
      {&SharedColor::accentColor, 0xFFFFA40E},         {&SharedColor::contrastColor, 0xFFFFFFFF},
      {&SharedColor::inactiveColor, 0xFF5E5E5E},       {&SharedColor::backgroundColor, 0x366D481F},
      {&SharedColor::infoColor, 0xFF808080},           {&SharedColor::selectColor, 0x5800BFFF},
      {&SharedColor::highlightSelectColor, 0x5800F900}};
  // Pointers are stored rather than copies so the role loop below can compare addresses:
  // SharedColor::of must return the entry itself, not an equal colour.
  for (const auto& [colour, argb] : palette) EXPECT_EQ(colour->rgba(), argb);
  // The roles name the colours in the same order.
  for (std::size_t i = 0; i < std::size(palette); ++i)
    EXPECT_EQ(&SharedColor::of(static_cast<PaletteRole>(i)), palette[i].first) << i;

  // One row per style in index order: rows[i] is checked against both nameAt(i) and styles.at(i),
  // so inserting a style shifts every later row.
  struct Row {
    const char* name;
    QRgb argb;
    int size;
    int weight;  // 0: none of its own
  };
  // Sized by kCount: if there were fewer than 35 styles, these initializers would not compile.
  const Row rows[AppStyleSetting::kCount] = {{"title", 0xFF2E1C08, 24, 700},
                                             {"groupTitle", 0xFFFFFFFF, 18, 700},
                                             {"tableHeader", 0xFFFFFFFF, 16, 700},
                                             {"button", 0xFF2E1C08, 14, 700},
                                             {"header", 0xFF2E1C08, 18, 700},
                                             {"name", 0xFF2E1C08, 16, 700},
                                             {"label", 0xFF2E1C08, 14, 700},
                                             {"body", 0xFF2E1C08, 12, 400},
                                             {"bodyLight", 0xFFFFFFFF, 12, 400},
                                             {"listTitle", 0xFFFFFFFF, 14, 700},
                                             {"caption", 0xFF2E1C08, 12, 600},
                                             {"headerCell", 0xFFFFFFFF, 12, 600},
                                             {"newsCategory", 0xFFFFFFFF, 12, 400},
                                             {"groupCaption", 0xFFFFFFFF, 14, 700},
                                             {"tag", 0xFFFFFFFF, 9, 700},
                                             {"detailTitle", 0xFF2E1C08, 16, 700},
                                             {"checkLabel", 0xFF2E1C08, 16, 800},
                                             {"selectedItem", 0xFF992046, 12, 800},
                                             {"unselectedItem", 0xFF2E1C08, 12, 400},
                                             {"tiny", 0xFF2E1C08, 10, 0},
                                             {"newsDate", 0xFF2E1C08, 8, 0},
                                             {"link", 0xFF992046, 12, 800},
                                             {"optionText", 0xFF2E1C08, 12, 400},
                                             {"optionHighlight", 0xFF992046, 12, 800},
                                             {"skillLevelMax", 0xFFF79741, 14, 700},
                                             {"skillLevelOver", 0xFFACA3DF, 14, 700},
                                             {"plainBold", 0xFFFFFFFF, 14, 700},
                                             {"skillLevel", 0xFFFFD479, 14, 700},
                                             {"skillLevelNone", 0xCCBFBFBF, 14, 700},
                                             {"skillExcluded", 0xCCFF6161, 14, 700},
                                             {"meatLevel0", 0xFFBBBBBB, 14, 700},
                                             {"meatLevel1", 0xFF66CCFF, 14, 700},
                                             {"meatLevel2", 0xFFFFD700, 14, 700},
                                             {"meatLevel3", 0xFFFF9933, 14, 700},
                                             {"meatLevel4", 0xFFFF7C7C, 14, 900}};
  const AppStyleSetting& styles = AppTheme::cur();
  for (int i = 0; i < AppStyleSetting::kCount; ++i) {
    SCOPED_TRACE(rows[i].name);
    EXPECT_STREQ(AppStyleSetting::nameAt(i), rows[i].name);
    const TextStyle& s = styles.at(i);
    EXPECT_EQ(s.color->rgba(), rows[i].argb);
    // size is dereferenced unchecked, so every style must carry a size, while weight may be left
    // empty.
    EXPECT_EQ(*s.size, rows[i].size);
    if (rows[i].weight) {
      EXPECT_EQ(s.weight, rows[i].weight);
    } else {
      EXPECT_FALSE(s.weight.has_value()) << "takes the surrounding weight";
    }
  }
  EXPECT_EQ(styles.title.families->front(), "Microsoft YaHei");
  EXPECT_EQ(styles.optionText.italic, false);
  // bodyMedium's size 10 differs from the body style's 12, so a text role need not equal the style
  // of a similar name.
  EXPECT_EQ(AppTheme::textRole(TextRole::bodyMedium).size, 10);
  EXPECT_EQ(AppTheme::textRole(TextRole::labelLarge).color->rgba(), 0xFFFFFFFF);
  EXPECT_TRUE(AppTheme::fontFamilies().contains("Noto Sans CJK SC"));
}

// Both captions have size 14. The selected one is white at 700, and the unselected one is
// primaryColor's RGB with lowered alpha at 400.
TEST_F(Theme, RadioCaptionStylesDifferInColourAndWeightOnly) {
  const TextStyle on = AppStyleSetting::radioButton(true);
  const TextStyle off = AppStyleSetting::radioButton(false);
  EXPECT_EQ(on.size, 14);
  EXPECT_EQ(off.size, 14);
  EXPECT_EQ(on.color->rgba(), 0xFFFFFFFF);
  EXPECT_EQ(on.weight, 700);
  EXPECT_EQ(off.color->rgba(), 0xC82E1C08);  // at 78 %, readable on the inactive grey
  EXPECT_EQ(off.weight, 400);
}

TEST_F(Theme, ColourAndIconPresets) {
  // Ids 9 to 19 have no colour: the preset list jumps from id 8 at index 7 to id 20 at index 8, so
  // an id and a list position stop matching from there on.
  EXPECT_FALSE(shared_widgets::getColorById(9));
  EXPECT_FALSE(shared_widgets::getColorById(19));
  EXPECT_EQ(shared_widgets::getColorById(20)->rgba(), 0xFFD66471);
  EXPECT_EQ(shared_widgets::getColorById(2)->rgba(), 0xFFFFFFFF);
  const auto& colours = shared_widgets::colorPresetNames();
  ASSERT_EQ(colours.size(), 27u);
  EXPECT_EQ(colours[7].first, 8);
  EXPECT_EQ(colours[8].first, 20);
  EXPECT_EQ(colours.back().first, 38);

  // Ids 0 and 85 both fall back to the question-mark icon, bracketing the 84 presets counted
  // below.
  EXPECT_EQ(shared_widgets::getIconNameById(0), "base/item_questionmark");
  EXPECT_EQ(shared_widgets::getIconNameById(85), "base/item_questionmark");
  EXPECT_EQ(shared_widgets::getIconNameById(84), "items/item_icon_204");
  EXPECT_EQ(shared_widgets::getIconNameById(1), "img_icon_item/img_icon_item_121");
  EXPECT_EQ(shared_widgets::getIconNameById(9), "img_icon_item/img_icon_item_127");
  EXPECT_EQ(shared_widgets::getIconNameById(23), "items/item_icon_0");
  EXPECT_EQ(shared_widgets::iconPresetNames().size(), 84u);

  // A colour id outside the table leaves the icon untinted.
  std::unique_ptr<QWidget> plain(shared_widgets::buildBuildIcon(84, 9));
  std::unique_ptr<QWidget> tinted(shared_widgets::buildBuildIcon(84, 20));
  // The cast relies on buildBuildIcon returning the ImageView itself rather than a widget wrapping
  // one.
  EXPECT_FALSE(static_cast<ImageView*>(plain.get())->tint().has_value());
  EXPECT_EQ(static_cast<ImageView*>(tinted.get())->tint()->rgba(), 0xFFD66471);
  EXPECT_EQ(static_cast<ImageView*>(tinted.get())->sourceName(), "items/item_icon_204");
}

// Cases cover hex with or without '#' in 3, 4, 6 and 8 digits, and rgb()/rgba() with commas,
// percentages or the slash form. They also cover names in any case with surrounding spaces.
// '#0f08' gives 0x8800FF00: each digit is doubled and the last one moves to the top byte as alpha.
// Out-of-range channels clamp, so 300 gives 0xFF and -4 gives 0.
TEST_F(Theme, CssColourTexts) {
  struct Case {
    const char* text;
    std::optional<QRgb> argb;
  };
  const Case cases[] = {
      {"#fff", 0xFFFFFFFF},
      {"fff", 0xFFFFFFFF},
      {"#0f08", 0x8800FF00},  // alpha last, as in CSS
      {"#1A2b3C", 0xFF1A2B3C},
      {"1a2b3c", 0xFF1A2B3C},
      {"#11223344", 0x44112233},
      {"11223344", 0x44112233},
      {"rgb(1, 2, 3)", 0xFF010203},
      {"RGBA(10,20,30,0.5)", 0x800A141E},
      {"rgb(100%, 0%, 50%)", 0xFFFF0080},
      {"rgb(1 2 3 / 50%)", 0x80010203},
      {"rgb(300, -4, 3)", 0xFFFF0003},
      {"  Red ", 0xFFFF0000},
      {"cornflowerblue", 0xFF6495ED},
      {"rebeccapurple", 0xFF663399},
      {"", std::nullopt},
      {"#12", std::nullopt},
      {"#ggg", std::nullopt},
      {"#1234567", std::nullopt},
      {"rgb(1,2)", std::nullopt},
      {"rgb(a,b,c)", std::nullopt},
      {"blurple", std::nullopt},
      {"#ff0000ff00", std::nullopt},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    const auto parsed = parseCssColor(QString::fromUtf8(c.text));
    // ASSERT rather than EXPECT, so *c.argb below is read only when the case expects a value.
    ASSERT_EQ(parsed.has_value(), c.argb.has_value());
    if (parsed) {
      EXPECT_EQ(parsed->rgba(), *c.argb);
    }
  }
}

// Table entries parse as CSS colours, so 'teal' at id 3 gives 0xFF008080. An entry that fails to
// parse, or an id past the four entries, gives opaque white.
TEST_F(Theme, GameColoursReadTheTableAndFallBackToWhiteOncePerId) {
  auto data = std::make_shared<FakeGameData>();
  data->colours = {"#102030", "rgb(1,2,3)", "garbage", "teal"};
  KitGameData::install(data);
  // Capture starts after install, so only the lookups are counted. Id 2 asked twice and id 40 once
  // make two lines, because the repeat of id 2 logs nothing.
  LogCapture log;
  EXPECT_EQ(shared_widgets::getGameColorById(0).rgba(), 0xFF102030);
  EXPECT_EQ(shared_widgets::getGameColorById(1).rgba(), 0xFF010203);
  EXPECT_EQ(shared_widgets::getGameColorById(3).rgba(), 0xFF008080);
  EXPECT_EQ(shared_widgets::getGameColorById(2).rgba(), 0xFFFFFFFF);  // unreadable
  EXPECT_EQ(shared_widgets::getGameColorById(2).rgba(), 0xFFFFFFFF);
  EXPECT_EQ(shared_widgets::getGameColorById(40).rgba(), 0xFFFFFFFF);  // beyond the table
  EXPECT_EQ(log.messages.size(), 2u) << "one line per id";
}

TEST_F(Theme, ChangeColorSetsTheEntryFiresColorStateAndLeavesStyles) {
  const QColor styleColour = *AppTheme::cur().title.color;
  int builds = 0;
  // The builder runs once when the follower is made, then once for each change colorState reports.
  // It returns no widget and only counts builds.
  FlowWidget follower(&SharedGame::colorState(), [&](FlowWidget&) -> QWidget* {
    ++builds;
    return nullptr;
  });
  ASSERT_EQ(builds, 1);
  // Index 5 is backgroundColor in the role order checked by the first test.
  SharedColor::changeColor(5, QColor(0x11, 0x22, 0x33));
  EXPECT_EQ(SharedColor::backgroundColor.rgb(), QColor(0x11, 0x22, 0x33).rgb());
  // The rebuild is posted rather than run at once, so the count is polled until it reaches 2.
  EXPECT_TRUE(QTest::qWaitFor([&] { return builds == 2; }));
  // A palette change leaves the styles' colours as they were.
  EXPECT_EQ(*AppTheme::cur().title.color, styleColour);

  SharedColor::changeColor(8, Qt::red);  // no ninth entry: ignored
  SharedColor::changeColor(-1, Qt::red);
  // A rebuild is a posted task: after a settle, one that was asked for has run.
  settle();
  EXPECT_EQ(builds, 2);
  // Still the value the first test expects, so neither ignored call above wrote it.
  EXPECT_EQ(SharedColor::highlightSelectColor.rgba(), 0x5800F900u);

  // A stroke background follows the change with the new colour.
  std::unique_ptr<QWidget> stroke(SharedGame::strokeIconBg());
  SharedColor::changeColor(5, QColor(0x44, 0x55, 0x66));
  // The image and its tint are looked up afresh on each poll, since the new colour reaches the
  // stroke background only after the posted work runs.
  EXPECT_TRUE(QTest::qWaitFor([&] {
    auto* image = stroke->findChild<ImageView*>();
    return image && image->tint() && image->tint()->rgb() == QColor(0x44, 0x55, 0x66).rgb();
  }));
}

}  // namespace
