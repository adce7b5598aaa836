// The sizes of the wiki's own pages, as style structs with their defaults: the root menu and its
// search box, the list pages with their cards, the detail pages' frame and body, and the weapon
// page's parts.
//
// Like theme_wiki_metrics.h for the rows and panels the wiki shares with other pages: a wiki page
// reads "a list card's suffix column" or "the room under a detail body" from here instead of
// writing pixels where it lays itself out. The defaults are the pages' usual look; the named
// instances in `st` are what they read.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QSize>
#include <QtCore/QtGlobal>

// A detail page's frame: the header with the framed icon, star, title and the mover buttons to the
// neighbouring entries, the footer with the back button, and the pull-down that goes back.
struct WikiDetailFrameStyle {
  int headerRow = 60;  // the icon frame, the star and the title box
  int icon = 40;       // inside the frame
  int titleTextPx = 20;
  int titleMinTextPx = 12;
  int copyMark = 16;
  int copyMarkGap = 4;  // between the title and its copy mark
  int starGap = 8;      // between the starred icon and the title
  QMargins headerPadding{5, 5, 5, 0};
  QMargins footerPadding{0, 0, 0, 5};
  QSize emptyFooter{0, 48};  // a page without footer buttons: no width, the back button's height
  int pullHeaderHeight = 60;
  int pullIconTextGap = 15;
  int moverGap = 4;  // between the title box and the mover buttons
  QMargins moverPadding{0, 0, 4, 0};
  int moverButtonGap = 2;
  QSize moverButton{40, 28};
  QMargins moverButtonPadding{8, 2, 8, 2};
  int moverIcon = 16;
};

// A detail page's body and the blocks several detail pages share.
struct WikiDetailBodyStyle {
  // The bottom room lets the last group scroll clear of the floating back button.
  QMargins padding{10, 10, 10, 120};
  int groupGap = 4;
  // A table without a page of its own: its raw fields, with room under the last one likewise.
  QMargins genericPadding{10, 10, 10, 60};
  int genericGap = 2;
  int paragraphTextPx = 14;  // a description's, skill's or melody's text
  int textMinTextPx = 8;     // a one-line value shrinks to this before it is cut short
  int narrowMaxWidth = 420;  // a body of one group, as wide as the other pages' groups
  // A facility page that has no view yet: its name over the separator.
  int plainTitleTextPx = 18;
  int plainTitleHeight = 60;
  QMargins plainPadding{5, 5, 5, 5};
  int facilityBookWidth = 24;  // the book at a facility link's end
  int facilityBook = 16;
  int skillLevelTextPx = 14;  // " n" after a gear skill's name
  int skillLevelWeight = 700;
  double materialCellWidth = 200;  // a crafting material's cell
  int weaponTypeSegment = 32;      // a related-weapons type button
  int relatedGap = 2;              // between the type buttons and the weapons
  int labelGap = 20;               // between a companion weapon's attack label and number
  int linesGap = 2;                // between the lines of a value cell
  int elementIcon = 16;            // an element value's icon
  int elementGap = 4;              // between that icon and the value
  int treeIcon = 16;               // after a weapon's series, the upgrade tree mark
  int seriesGap = 4;               // between the series name and that mark
};

// The weapon page's sharpness rows, setting sliders and type-specific rows.
struct WeaponPageStyle {
  QMargins gaugePadding{0, 10, 0, 10};  // around the sharpness gauge on its band
  qreal sharpnessTableWidth = 220;
  QSize sharpnessHeaderCell{30, 20};  // a colour's cell; the hit count under it is as wide
  QSize sharpnessPicture{24, 20};     // the colour's gauge picture in that cell
  qreal hitsStroke = 3;
  QMargins sharpnessTablePadding{5, 0, 5, 0};
  int settingGap = 2;  // between the table and the skill's slider
  int handicraftTextPx = 12;
  int handicraftIcon = 20;
  // A slider row: its leading views, then the slider.
  int sliderRowHeight = 22;
  QMargins sliderRowPadding{5, 0, 0, 0};
  int sliderRowGap = 4;
  int sliderLabelTextPx = 12;
  int sliderMinWidth = 100;
  int sliderGroove = 4;   // the groove's height; its ends are round
  int sliderHandle = 12;  // the round handle's side, centred on the groove
  int kinsectSliderMinWidth = 200;
  // The hunting horn's notes and melodies, the bow's coatings.
  int note = 24;  // a note, and a melody's effect icon
  int notesGap = 2;
  QMargins melodyPadding{3, 1, 3, 1};
  int melodyCellWidth = 120;
  int melodyIconGap = 2;  // between a melody's effect icon and its name
  int melodyCellGap = 2;  // between the melody cells
  int coatingColumnWidth = 280;
  int columnGap = 2;  // between the lines of the sharpness and type groups' value columns
};

namespace st {
inline constexpr WikiDetailFrameStyle wikiDetailFrame{};
inline constexpr WikiDetailBodyStyle wikiDetailBody{};
inline constexpr WeaponPageStyle weaponPage{};
}  // namespace st
