// A text style that sets only some properties; the rest come from the surrounding text theme.
#pragma once

#include <QtCore/QStringList>
#include <QtGui/QColor>
#include <QtGui/QFont>

#include <optional>

struct TextStyle {
  std::optional<QColor> color;
  std::optional<qreal> size;  // logical pixels
  std::optional<int> weight;  // 100–900, as QFont::Weight
  std::optional<QStringList> families;
  std::optional<bool> italic;

  TextStyle withColor(const QColor& c) const {
    TextStyle s = *this;
    s.color = c;
    return s;
  }
  TextStyle withSize(qreal px) const {
    TextStyle s = *this;
    s.size = px;
    return s;
  }
  TextStyle withWeight(int w) const {
    TextStyle s = *this;
    s.weight = w;
    return s;
  }
  // This style with every property `over` sets taken from `over`.
  TextStyle merged(const TextStyle& over) const;

  // `base` with the set properties applied (size as pixel size).
  QFont font(const QFont& base) const;
  // The font over the theme's default text.
  QFont font() const;
  QColor colorOr(const QColor& fallback) const { return color.value_or(fallback); }

  friend bool operator==(const TextStyle&, const TextStyle&) = default;
};
