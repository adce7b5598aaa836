// The sizes of the build tab's pages and of the build and talisman editors, as style structs with
// their defaults.
//
// Like theme_page_metrics.h for the result card: a page reads "an option card's band" or "a gear
// row's indent" from here instead of writing pixels where it lays itself out. The defaults are the
// pages' usual look; the named instances in `st` are what they read.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtCore/QtGlobal>

// The build tab's entry page: a column of cards, each a title strip over a comment and a button.
struct BuildEntryStyle {
  QMargins listPadding{10, 10, 10, 10};  // around the column of cards
  int maxCardWidth = 720;                // the cards are centred, at most this wide
  QMargins titlePadding{10, 6, 10, 6};   // inside the title strip
  qreal titleBorder = 0.2;
  qreal titleRadius = 10;  // the strip's top corners
  qreal titleStroke = 0;   // the title is not outlined
  QMargins commentPadding{10, 10, 10, 10};
  QMargins buttonRowPadding{15, 15, 15, 15};
  int buttonHeight = 40;
  int buttonMinWidth = 160;
  int buttonTextPx = 12;
  int buttonMinTextPx = 8;  // the caption shrinks to fit down to this
};

// The search page: the option cards in a masonry grid under the tool buttons, the bottom bar with
// the floating button at its end.
struct BuildSearcherStyle {
  int gap = 5;  // around the grid and between its cards
  int toolsGap = 8;
  QMargins toolsPadding{8, 8, 8, 8};  // inside the tools' panel
  qreal toolsRadius = 2;
  QMargins toolsMargin{0, 8, 0, 16};  // around the tools' panel
  QMargins barPadding{5, 5, 5, 5};    // around the bottom bar's buttons
  int face = 32;                      // the floating button's list icon, and the magnifier over it
  int magnifierStart = 3;             // the magnifier's place over the list icon before it turns
};

// The pages a search fills (its results, the extra skills): the status comments at the top, the
// grid, the buttons at the bottom.
struct SearchStatusStyle {
  QMargins padding{5, 5, 5, 5};  // around the page's column
  int gap = 5;                   // between the column's parts, and between the bottom buttons
  int spinner = 15;              // beside a comment, and inside a stop button; the info glyph too
  int statusGap = 6;             // between a spinner or the info glyph and its text
  int commentMinTextPx = 8;      // a comment shrinks to one line down to this
  int resultCommentsGap = 2;     // between the results' search and filter comments
  int extraHeaderGap = 4;        // between the extra skills' comment and its info line
  qreal resultCardWidth = 300;   // a column of the results' grid
  qreal extraTileWidth = 140;    // a column of the extra skills' grid
};

// A search option's card: a coloured band with the title and the fold arrow, the body below it.
struct OptionCardStyle {
  int bandMinHeight = 30;
  QMargins bandPadding{5, 5, 5, 5};
  qreal bandBorder = 0.2;
  qreal radius = 10;  // the band's corners, only its top ones while the card is unfolded
  int arrow = 16;
  int titleGap = 2;  // between the title and the arrow
  int resetTextPx = 12;
  QMargins resetInset{0, 0, 2, 0};  // the reset link from the band's right end
  QMargins bodyPadding{10, 10, 10, 10};
  int bodyGap = 5;           // between the lines of a body
  int captionMinTextPx = 8;  // titles, labels and button captions shrink to one line down to this
  // The main-style button at the foot of a body; the search page's tool buttons too.
  int buttonMaxWidth = 120;
  QMargins buttonMargin{0, 10, 0, 0};
};

// A gear line of an option card: the framed icon with its check, the outlined name and a
// template's slots; a template's slot also stands alone in the template chooser.
struct OptionGearStyle {
  int frame = 32;  // the icon's frame, and the name line's height
  int icon = 24;
  int check = 12;
  int nameGap = 20;  // between the icon and the name
  qreal nameStroke = 3;
  int slotsGap = 4;  // between the name and a template's slots, and between the slots
  int slotFrame = 24;
  int slotIcon = 16;
};

// The skills option: a grid of the chosen skills, each its icon, name and level line.
struct SkillOptionStyle {
  int cellWidth = 180;
  int frame = 32;  // the icon's box
  int icon = 28;
  int check = 12;
  int nameGap = 10;  // between the icon and the name
  qreal nameStroke = 3;
  int pipsWidth = 150;  // the level line
  int pipsIndent = 5;
  QMargins groupHeaderPadding{0, 10, 0, 10};
  qreal groupStroke = 2;
  // The cover over an excluded skill's level line.
  qreal coverBorder = 0.5;
  qreal coverRadius = 5;
  qreal coverStroke = 2;
  int coverTextPx = 14;
  int coverWeight = 700;
};

// The bubble a skill's level line shows while a level is pressed.
struct SkillLevelTipStyle {
  int width = 240;
};

// The weapon option: the mode switch, the weapon line and the strip of weapon types.
struct WeaponOptionStyle {
  int modeHeight = 36;  // the mode switch, and its line
  int modeWidth = 160;  // a mode's segment
  int typeHeight = 32;  // a weapon type's segment
  int typeWidth = 32;
  int typeIcon = 24;
  QMargins typesPadding{8, 10, 8, 10};  // around the strip of types
};

// The hunter rank option's switch of rank tiers.
struct RankOptionStyle {
  int height = 36;  // the switch, and its line
  int segmentWidth = 80;
};

// The sliders of the option cards, stock sliders given the theme's look by a style sheet.
struct OptionSliderStyle {
  int minHeight = 24;
  int groove = 4;  // the groove's thickness
  int grooveRadius = 2;
  int handle = 16;  // the round handle's diameter
  int handleBorder = 2;
};

// The result count option: its label, slider and number on one line.
struct MaxResultsOptionStyle {
  int height = 35;
  int gap = 6;
  int valueWidth = 60;
};

// The decoration limit option's lines: a label and the tag that opens a choice.
struct DecorLimitOptionStyle {
  int gap = 8;  // between the label and the tag
  int tagMinWidth = 120;
};

// The empty slots option: two slots a line, each its framed icon with the count over it and a
// slider.
struct EmptySlotsOptionStyle {
  int frame = 32;
  int icon = 24;
  int sliderGap = 4;  // between a slot's icon and its slider
  int pairGap = 10;   // between the two slots of a line
  int countTextPx = 9;
  int countWeight = 800;
  int countRight = 3;   // the count from the frame's right edge
  int countBottom = 1;  // the count's baseline above the frame's bottom, past its descent
  qreal countOutline = 2;
};

// One figure of a result card's stats block: its icon and its value.
struct StatCellStyle {
  int icon = 24;
  int gap = 2;  // between the icon and the value
  int minWidth = 40;
  int maxWidth = 50;  // unless the value needs more
  int textPx = 14;
  int weight = 700;
};

// One skill entry of a result card: the icon, the name and level over the strip of level pips.
struct SkillEntryStyle {
  int margin = 2;  // around the entry, on every side
  int icon = 24;
  int iconGap = 4;   // between the icon and the texts
  int levelGap = 3;  // between the name and the level
  int lineGap = 1;   // between the texts and the strip
  int strip = 5;     // the strip's height
  int weight = 700;
};

// The build editor's page: its tiles of sections, the card preview and the introduction.
struct BuildEditorStyle {
  int gap = 5;              // between the tiles, and between the sections of a tile
  int trailingSpace = 100;  // below the last tile
  // The card preview.
  int zoomGlyph = 20;
  QMargins zoomInset{0, 0, 6, 6};  // the zoom glyph from the preview's lower right corner
  qreal previewBorder = 1.2;
  qreal previewRadius = 8;
  QMargins previewPadding{4, 4, 4, 4};
  // The introduction: the name, the description and the two buttons.
  QMargins introPadding{4, 0, 4, 0};
  int introGap = 6;
  int descriptionGlyph = 20;
  int descriptionGap = 4;  // between the glyph and the description's box
  int descriptionMinTextPx = 12;
  qreal descriptionBorder = 0.5;
  qreal descriptionRadius = 10;
  QMargins descriptionPadding{8, 8, 8, 8};
  int descriptionMinHeight = 100;
  int buttonLine = 50;  // the line each button stands centred in
  int searchButtonWidth = 240;
  int lockButtonWidth = 200;
  // The tabs of the narrow layout.
  int tabPadV = 8;       // above and below a tab's caption
  int tabPadH = 4;       // before and after it
  int tabUnderline = 2;  // under the selected tab
};

// A gear row of the build editor: the framed icon and the name line, below them, indented, the
// attributes, the decorations and an artian weapon's bar.
struct EditGearStyle {
  int frame = 32;
  int icon = 24;
  int check = 12;                    // the check mark on a filled slot's icon, and after a checked decoration
  QMargins namePadding{4, 0, 0, 0};  // the name line's
  int nameGap = 4;                   // between the name and its glyphs
  int nameLineHeight = 32;
  qreal nameStroke = 3;
  int glyph = 24;  // the talisman warning and the detail book
  int indent = 25;
  int belowGap = 6;  // between the attributes and the decorations
  int lineGap = 2;   // between the name line and what is below it, and between decorations
  int decorationIcon = 24;
  int decorationGap = 4;     // between a decoration's icon and its name
  int artianBarWidth = 128;  // the bar is half as high
  QMargins boxPadding{2, 2, 2, 2};
  QMargins boxMargin{1, 1, 1, 1};
  int rowGap = 2;  // between the gear rows
  // The switch between the main and the second weapon.
  int switchWidth = 135;  // a segment's
  int switchHeight = 36;
  qreal switchStroke = 0;  // the captions are not outlined
  QMargins switchPadding{0, 4, 0, 4};
};

// One table of the build editor's summary: the header of source icons, then a row per entry.
struct SummaryTableStyle {
  int width = 350;
  int headerHeight = 24;
  int rowHeight = 20;
  int cellWidth = 24;  // a source's column; the header's icons are this square
  qreal gap = 0.5;     // between the cells, and above and below them in a row
  int icon = 16;       // an entry's icon
  int iconInset = 2;   // the icon from the row's left edge
  int iconGap = 3;     // between the icon and the name
  int nameEnd = 2;     // room kept after the name, before the cells
  int nameTextPx = 11;
  qreal numberPt = 9;
  qreal badgePt = 8;
  int badgePadding = 6;  // added to the badge's text width
  int badgeGap = 3;      // between the name and the badge
  int badgeHeight = 12;
  qreal badgeRadius = 3;
  int numberInset = 2;  // a number from its cell's right edge
};

// The talisman editor: the preview of the talisman over the column of its groups.
struct TalismanEditorStyle {
  int columnHeight = 2000;  // tall enough that the last group's title can reach the top
  int floatingRoom = 72;    // the band under the groups that the floating buttons stand in
  int bodyGap = 4;          // between the preview, the groups and that band
  QMargins columnPadding{8, 0, 8, 0};
  int columnGap = 6;  // between the groups
  int lineGap = 6;    // between the views of a line
  int textPx = 14;    // an outlined label
  qreal textStroke = 2.5;
  // The preview: the talisman's name, its three skills and its slots.
  QMargins previewPadding{8, 4, 8, 0};
  int previewGap = 2;
  int previewMaxWidth = 560;  // the preview keeps its rows together on a wide window
  int nameTextPx = 16;
  int amuletIcon = 28;
  qreal rowRadius = 4;  // a selected row's fill
  QMargins rowPadding{4, 2, 4, 2};
  int clearGlyph = 20;
  int clearBox = 24;
  int skillIcon = 24;
  QSize pips{140, 24};  // a skill's level line
  int slotIcon = 24;
  // The groups.
  int skillGridHeight = 310;
  int skillCellWidth = 150;
  int skillCellHeight = 28;
  qreal rarityCellWidth = 180;  // wide enough for a rarity's name in every language
  int slotsMaxWidth = 400;
  int slotsGap = 4;  // between the slots' lines
  int slotLabelMinWidth = 60;
  int slotChoice = 48;
  qreal slotChoiceRadius = 6;
  QMargins slotChoicePadding{2, 2, 2, 2};
  int kindIcon = 28;  // beside a slot's weapon check
  int optionsGap = 8;
  int resetWidth = 200;
};

namespace st {
inline constexpr BuildEntryStyle buildEntry{};
inline constexpr BuildSearcherStyle buildSearcher{};
inline constexpr SearchStatusStyle searchStatus{};
inline constexpr OptionCardStyle optionCard{};
inline constexpr OptionGearStyle optionGear{};
inline constexpr SkillOptionStyle skillOption{};
inline constexpr SkillLevelTipStyle skillLevelTip{};
inline constexpr WeaponOptionStyle weaponOption{};
inline constexpr RankOptionStyle rankOption{};
inline constexpr OptionSliderStyle optionSlider{};
inline constexpr MaxResultsOptionStyle maxResultsOption{};
inline constexpr DecorLimitOptionStyle decorLimitOption{};
inline constexpr EmptySlotsOptionStyle emptySlotsOption{};
inline constexpr StatCellStyle statCell{};
inline constexpr SkillEntryStyle skillEntry{};
inline constexpr BuildEditorStyle buildEditor{};
inline constexpr EditGearStyle editGear{};
inline constexpr SummaryTableStyle summaryTable{};
inline constexpr TalismanEditorStyle talismanEditor{};
}  // namespace st
