// The sizes of the kit's controls, as style structs with their defaults.
//
// A control takes its look from one of these (`const BubbleStyle& st = st::tooltip`) instead of
// writing pixels where it paints, so a page asks for "a tooltip bubble", not for 0.5, 5 and
// (10, 3). The members' defaults are the control's usual look; the named instances in `st` are the
// variants pages use. Everything is constexpr data: no theme has to be built before reading it.
#pragma once

#include <QtCore/QMargins>
#include <QtCore/QPointF>
#include <QtGui/QColor>

#include "ui/kit/theme_palette.h"

// The dark translucent box of tooltips and of the bubbles gauges show while pressed.
struct BubbleStyle {
  QColor fill = palette::bubbleFill;
  QColor border = palette::bubbleBorder;
  QColor text = palette::textOnDark;  // a plain text bubble's text
  qreal borderWidth = 0.5;
  qreal radius = 5;
  QMargins padding{10, 3, 10, 3};  // around the content
  int textPx = 12;                 // a plain text bubble's text size
};

// The round count badge laid over an icon.
struct BadgeStyle {
  QColor fill = palette::notice;
  QColor text = palette::textOnDark;
  QColor shadow = palette::shadowSoft;
  int padding = 5;  // around the text, on every side
  int textPx = 10;
  qreal shadowBlur = 4;
  QPointF shadowOffset{0, 1};
};

// The round chip with a zoom glyph laid over a picture preview.
struct ZoomChipStyle {
  QColor fill = palette::zoomChip;
  QColor glyph = palette::textOnDark;
  int glyphSize = 20;
  qreal radius = 8;
  int side = 40;     // the chip is a square of this side
  int padding = 10;  // around the glyph
};

// The search field: a white box with the clear glyph at its end.
struct SearchBarStyle {
  QColor fill = palette::fieldFill;
  QColor text = palette::textOnLight;
  QColor border = palette::outlineDark;
  int borderWidth = 1;
  int radius = 3;
  int padV = 2;  // above and below the text
  int padH = 4;  // before and after it
  int textPx = 12;
  int clearBoxWidth = 15;  // the clear glyph is drawn wider than its box, centred on it
  int clearGlyph = 20;
  int clearGap = 2;    // between the text and the clear box
  int clearInset = 4;  // the clear box from the field's right edge
};

// The main-style push button: a rounded, framed pill filled with the button's colour.
struct MainButtonStyle {
  QMargins margin{3, 3, 3, 3};  // around the pill
  qreal frameWidth = 2;
  qreal radius = 20;
  int pressedAlpha = 192;  // the fill's alpha while pressed
  int fadeMs = 100;        // to and from the disabled and normal looks
};

// An outlined text's usual size and outline (OutlinedText and shared_widgets' default outline).
struct OutlinedTextStyle {
  int textPx = 12;
  qreal strokeWidth = 2;
};

// SharedGame's plain text: caption-sized, wrapping over as many lines as it needs.
struct WrappedTextStyle {
  int textPx = 10;
  int minTextPx = 12;  // the least size it shrinks to; above textPx, so it never shrinks
};

// SharedGame's tappable text, when its caller names no size.
struct TappableTextStyle {
  int textPx = 14;
};

// SharedGame's tag: one line on a full caption band.
struct CaptionTagStyle {
  int minTextPx = 8;
  QMargins padding{10, 2, 10, 2};  // the text inside the band
};

// shared_widgets' single tag: one line in a translucent box with a thin border, as on header
// text buttons.
struct OutlinedTagStyle {
  int textPx = 12;
  int minTextPx = 6;
  qreal borderWidth = 0.5;
  qreal radius = 2;
  QMargins padding{5, 0, 5, 0};  // inside the border
  QMargins margin{5, 5, 5, 5};   // outside it
  int minWidth = 80;             // the box's least size, inside the margin
  int minHeight = 22;
};

// shared_widgets' header text button: an icon before a single tag.
struct HeaderTextButtonStyle {
  int icon = 20;
};

// SharedGame's main button: a nine-slice face between two fading ornaments, its caption outlined.
struct OrnateButtonStyle {
  int face = 28;                         // the face's height, and the ornaments' side
  QMargins frame{0, 4, 0, 4};            // around the face
  QMargins ornamentPadding{3, 2, 3, 2};  // around an ornament's picture
  int textPx = 14;
  qreal textStroke = 3;
  int captionLines = 2;  // a long caption wraps at the same size; the face grows to hold it
  int leastTextPx = 12;  // only a word wider than the whole line goes smaller, down to this
  // Around the caption: 25 from the face's ends (the ornaments' waves reach 22 in, the outline 3
  // more), and a little above and below a wrapped caption.
  QMargins captionPadding{25, 3, 25, 3};
};

// SharedGame's sub button: a caption on the main button's face, shrinking to fit.
struct SubButtonStyle {
  int textPx = 12;
  int minTextPx = 6;
  int textInset = 12;           // from the face's ends
  QMargins margin{5, 5, 5, 5};  // around the face
  int height = 36;
};

// A segment of SharedGame's radio buttons; the first and last of a row round their outer corners.
struct RadioSegmentStyle {
  qreal borderWidth = 0.5;
  qreal radius = 5;
  QMargins contentPadding{3, 3, 3, 3};
  int height = 24;
};

// SharedGame's group title: the outlined title between two ornaments, scaled down to fit.
struct GroupTitleStyle {
  int height = 42;
  QMargins padding{5, 10, 5, 10};
  int ornament = 20;       // the ornaments' height; their width keeps the picture's proportions
  int ornamentMargin = 5;  // on both sides of each ornament
  int balance = 24;        // room on both sides of the title, so it stays centred with or without an icon
  int icon = 16;           // the trailing icon's side
  int iconGap = 8;         // between the title and the trailing icon
  qreal stroke = 4;
};

// SharedGame's group panel: a bevelled box, its header and body indented.
struct GroupPanelStyle {
  int headerIndent = 8;
  int bodyIndent = 16;
  qreal bevel = 1;
  QMargins padding{2, 2, 2, 2};
};

// SharedGame's section: a translucent box with a thin border.
struct SectionStyle {
  qreal borderWidth = 0.6;
  QMargins padding{5, 5, 5, 5};
};

// shared_widgets' group box; boxes stacked as one group round only the group's outer corners.
struct GroupBoxStyle {
  qreal borderWidth = 0.2;
  qreal radius = 10;
  int gap = 10;       // below a box that stands alone or ends a group
  int joinedGap = 3;  // below a box that a box of its group follows
};

// shared_widgets' dividers: gradient lines on both sides of a child, and the plain separator.
struct DividerStyle {
  int line = 1;            // a line's thickness
  int lineMaxWidth = 100;  // each line beside a child
  QMargins padding{15, 2, 15, 2};
  QMargins titlePadding{15, 10, 15, 10};  // around a section's title
  int titleMinTextPx = 8;
};

// shared_widgets' navigate button: an icon and caption on a main-style push button.
struct NavigateButtonStyle {
  int height = 20;  // the caption's row
  int minTextPx = 8;
  QMargins padding{0, 3, 0, 3};
};

// shared_widgets' bottom button: an icon over a bold caption.
struct BottomButtonStyle {
  int textPx = 14;
  int textWeight = 700;
  QMargins padding{10, 3, 10, 3};
};

// shared_widgets' back button: the back picture on a push button.
struct BackButtonStyle {
  int width = 60;
};

// SharedGame's caption tab.
struct CaptionTabStyle {
  int width = 160;
  int height = 25;
  int textInset = 10;  // from the tab's left edge
  int minTextPx = 12;
};

// shared_widgets' check option: a check box and its label in a rounded translucent box.
struct CheckOptionStyle {
  int box = 16;
  int gap = 10;  // before and after the check box
  int minTextPx = 8;
  qreal radius = 2;
  QMargins padding{2, 2, 2, 2};  // inside the box
  QMargins margin{2, 2, 2, 2};   // outside it
};

// shared_widgets' select-all row: a check box and its label.
struct SelectAllStyle {
  int box = 24;
  int gap = 5;
  int textPx = 12;  // when the check label's style has no size of its own
};

// shared_widgets' member title: an outlined, shimmering name.
struct MemberTitleStyle {
  int minTextPx = 6;
  int weight = 400;
  int boldWeight = 700;
  qreal stroke = 3;
};

// A floating round button: the glyph at 32 on a 56 circle, shown scaled down to 48, and where it
// stands over a page or a full-window selector.
struct FloatingButtonStyle {
  int glyph = 32;
  int circle = 56;
  int side = 48;  // as shown
  int gap = 10;   // on both sides; a back button keeps it after itself only
  int cornerMargin = 16;  // from the page's edges, in its bottom start corner
};

// shared_widgets' male and female signs.
struct SexIconStyle {
  int side = 32;
};

// shared_wiki_widgets' framed square around a wiki title's icon.
struct TitleBorderStyle {
  int icon = 40;
  int box = 56;
  qreal borderWidth = 2;
  qreal radius = 6;
  QMargins margin{2, 2, 2, 2};  // outside the border
};

// shared_wiki_widgets' row of slot pictures.
struct SlotRowStyle {
  int cell = 32;
};

// The bow's ammo icon and the mark of a boosted coating at its bottom-right corner.
struct BowAmmoIconStyle {
  int fallback = 32;  // the icon's side while its picture is missing
  int mark = 10;
  int markInset = 3;  // from the icon's right and bottom edges
};

// An armour piece's icon with the mark of a custom piece over its top-left corner.
struct CustomArmorIconStyle {
  int side = 40;
  int mark = 16;
  int markOffset = -5;  // the mark's top-left from the icon's, on both axes
};

// The wiki's plain item icon.
struct ItemIconStyle {
  int side = 20;
};

// The ring around the control that has the keyboard focus: a line of the active colour around a
// light line, both inside the control's box.
struct FocusRingStyle {
  qreal outerWidth = 2;
  qreal innerWidth = 1;
  int radius = 4;  // the outer line's corners, unless the control asks for its own
};

// The reorderable list: the grip a row is dragged by, and the line where a dragged row would land.
struct ReorderableListStyle {
  int handle = 20;
  int dropLine = 2;  // centred on the boundary between two rows
};

// The program's scroll bars: a rounded, outlined thumb on the track, no arrow buttons.
struct ScrollBarStyle {
  int thickness = 10;
  int thumbRadius = 4;
  int thumbBorder = 1;
  int thumbMinLength = 28;
};

// The pull-to-refresh header's arc, turning while the refresh runs.
struct PullToRefreshStyle {
  qreal arcWidth = 2.2;
  qreal arcInset = 2;  // inside the icon's box
};

// The drop-down menu's rows.
struct DropDownMenuStyle {
  int rowHeight = 35;
  int rowInset = 15;  // the caption from the row's ends
  qreal minTextPx = 6;
};

namespace st {
inline const SearchBarStyle searchBar{};
inline constexpr MainButtonStyle mainButton{};
inline const BubbleStyle tooltip{};
inline const BubbleStyle levelBubble{.padding = {8, 8, 8, 8}};  // a skill line's level text
inline const BadgeStyle badge{};
inline const ZoomChipStyle zoomChip{};
inline constexpr OutlinedTextStyle outlinedText{};
inline constexpr WrappedTextStyle wrappedText{};
inline constexpr TappableTextStyle tappableText{};
inline constexpr CaptionTagStyle captionTag{};
inline constexpr OutlinedTagStyle outlinedTag{};
inline constexpr HeaderTextButtonStyle headerTextButton{};
inline constexpr OrnateButtonStyle ornateButton{};
inline constexpr SubButtonStyle subButton{};
inline constexpr RadioSegmentStyle radioSegment{};
inline constexpr GroupTitleStyle groupTitle{};
inline constexpr GroupPanelStyle groupPanel{};
inline constexpr SectionStyle section{};
inline constexpr GroupBoxStyle groupBox{};
inline constexpr DividerStyle divider{};
inline constexpr NavigateButtonStyle navigateButton{};
inline constexpr BottomButtonStyle bottomButton{};
inline constexpr BackButtonStyle backButton{};
inline constexpr CaptionTabStyle captionTab{};
inline constexpr CheckOptionStyle checkOption{};
inline constexpr SelectAllStyle selectAll{};
inline constexpr MemberTitleStyle memberTitle{};
inline constexpr FloatingButtonStyle floatingButton{};
inline constexpr SexIconStyle sexIcon{};
inline constexpr TitleBorderStyle titleBorder{};
inline constexpr SlotRowStyle slotRow{};
inline constexpr BowAmmoIconStyle bowAmmoIcon{};
inline constexpr CustomArmorIconStyle customArmorIcon{};
inline constexpr ItemIconStyle itemIcon{};
inline constexpr FocusRingStyle focusRing{};
inline constexpr ReorderableListStyle reorderableList{};
inline constexpr PullToRefreshStyle pullToRefresh{};
inline constexpr ScrollBarStyle scrollBar{};
inline constexpr DropDownMenuStyle dropDownMenu{};
}  // namespace st
