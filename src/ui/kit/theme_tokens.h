// The few sizes every look is made of: text sizes, line widths, corner radii and gaps.
//
// Styles (the structs beside each control, widget and page) derive their fields from these
// instead of repeating numbers, so one value has one name and a change to, say, the body text size
// is made once. The colours' equivalent is the palette's tokens (theme_palette.h). A size only one
// look uses stays a plain number in that look's style.
#pragma once

#include <QtCore/QtGlobal>

namespace tok {

// --- Text sizes, in pixels -----------------------------------------------------------------------
inline constexpr int textMin = 6;     // the least size text that shrinks to fit goes down to
inline constexpr int textTiny = 8;    // badges, the smallest labels
inline constexpr int textSmall = 10;  // captions and secondary lines
inline constexpr int textBody = 12;   // most text
inline constexpr int textLarge = 14;  // buttons, names in lists
inline constexpr int textTitle = 16;  // titles of panels and pages

// --- Lines -----------------------------------------------------------------------------------------
inline constexpr qreal hairline = 0.2;    // a panel's outline, the rules between buttons
inline constexpr qreal thinLine = 0.5;    // the border of a bubble, a tag, a segment
inline constexpr qreal outline = 2;       // the stroke of outlined text
inline constexpr qreal thickOutline = 3;  // the stroke of outlined captions on buttons

// --- Corner radii ----------------------------------------------------------------------------------
inline constexpr qreal cornerSmall = 2;   // tags, chips
inline constexpr qreal corner = 5;        // buttons, bubbles, segments
inline constexpr qreal cornerLarge = 10;  // dialogs, group boxes

// --- Gaps ----------------------------------------------------------------------------------------
inline constexpr int gapSmall = 5;  // between a control's parts
inline constexpr int gap = 10;      // between controls, around panels

}  // namespace tok
