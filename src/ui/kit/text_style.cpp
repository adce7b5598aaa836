/*
 * Turns partial text styles into fonts: merged lays the set properties of `over` on a copy of this
 * style, and font writes this style's set properties into a base font. The argument-free font
 * starts from the theme's default style applied to the theme's base font.
 */
#include "ui/kit/text_style.h"

#include "ui/kit/theme.h"

TextStyle TextStyle::merged(const TextStyle& over) const {
  TextStyle s = *this;
  if (over.color) s.color = over.color;
  if (over.size) s.size = over.size;
  if (over.weight) s.weight = over.weight;
  if (over.families) s.families = over.families;
  if (over.italic) s.italic = over.italic;
  return s;
}

QFont TextStyle::font(const QFont& base) const {
  QFont f = base;
  if (families) f.setFamilies(*families);
  // qRound gives the nearest whole pixel (12.5 gives 13); any size under 0.5 still gives 1 pixel.
  if (size) f.setPixelSize(qMax(1, qRound(*size)));
  if (weight) f.setWeight(static_cast<QFont::Weight>(*weight));
  if (italic) f.setItalic(*italic);
  return f;
}

QFont TextStyle::font() const {
  return font(AppTheme::defaultTextStyle().font(AppTheme::baseFont()));
}
