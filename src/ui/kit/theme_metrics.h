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

// The square buttons of a page's title band (back, close).
struct BandButtonStyle {
  int band = 45;  // the title band's height
  int side = 30;  // a button is a square of this side
  int inset = 7;  // from the band's ends
  int glyphSize = 24;
  qreal radius = 5;
  int floatingMargin = 16;  // from the page's edge, when the button floats over content
};

// The dialog's panel, its corner close glyph and its text buttons.
struct DialogStyle {
  QColor fill = palette::dialogPanel;
  qreal radius = 10;
  qreal hairline = 0.2;  // the panel's outline and the rules between buttons
  int closeGlyph = 20;
  int closeInset = 10;  // from the panel's top and right edges
  int buttonHeight = 35;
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

namespace st {
inline constexpr DialogStyle dialog{};
inline constexpr SearchBarStyle searchBar{};
inline constexpr MainButtonStyle mainButton{};
inline constexpr BubbleStyle tooltip{};
inline constexpr BubbleStyle levelBubble{.padding = {8, 8, 8, 8}};  // a skill line's level text
inline constexpr BadgeStyle badge{};
inline constexpr ZoomChipStyle zoomChip{};
inline constexpr BandButtonStyle bandButton{};
}  // namespace st
