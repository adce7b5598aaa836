// The palette every game-styled view draws with.
//
// The nine colours have no value until the root view assigns them in its build (and again, to the
// same values, on every rebuild of the root). Reading one before that gives an invalid QColor.
#pragma once

#include <QtGui/QColor>

// The nine colours by role, for tables that pick a colour before the palette has its values (the
// icon table). The order is the developer page's: its indexes 0–7 are the first eight roles.
enum class PaletteRole {
  primary,
  primaryActive,
  accent,
  contrast,
  inactive,
  background,
  info,
  select,
  highlightSelect,
};

class SharedColor {
 public:
  static inline QColor primaryColor;          // dark brown: text, frames, caption tint
  static inline QColor primaryColorActive;    // crimson: active and highlighted things, links
  static inline QColor accentColor;           // orange: star and filter buttons, search hits
  static inline QColor contrastColor;         // white: text on bands, translucent panels
  static inline QColor inactiveColor;         // grey: inactive segments, disabled states
  static inline QColor backgroundColor;       // translucent brown: tint of icon frames
  static inline QColor infoColor;             // grey offered by the palette editor
  static inline QColor selectColor;           // translucent blue: selected rows
  static inline QColor highlightSelectColor;  // translucent green: highlighted rows

  // What the root view's build does: all nine colours to their fixed values.
  static void assignDefaults();
  static bool assigned() { return primaryColor.isValid(); }
  // The colour of `role`, as the palette is now.
  static const QColor& of(PaletteRole role);

  // The developer page's palette editor: `index` 0–7 counts primary, primaryActive, accent,
  // contrast, inactive, background, info, select. Sets that colour and fires
  // SharedGame::colorState() so the stroke backgrounds repaint; the styles of AppTheme::cur()
  // keep the colours they were made with. Any other index is ignored.
  static void changeColor(int index, const QColor& color);
};
