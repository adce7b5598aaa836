/*
 * Trims and lower-cases the text, then tries, in order, a hex form after '#', an rgb/rgba form, a
 * bare hex form, and finally a plain-word colour name. The '#' and rgb branches return their
 * result even when it is none; only a failed bare hex falls through to names. A word of hex
 * letters of length 3, 4, 6 or 8 therefore reads as hex: "bad" gives (187, 170, 221).
 */
#include "ui/kit/css_color.h"

#include <QtCore/QRegularExpression>
#include <QtCore/QString>

#include <cmath>

namespace {

int hexDigit(QChar c) {
  const char16_t u = c.unicode();
  if (u >= '0' && u <= '9') return u - '0';
  if (u >= 'a' && u <= 'f') return u - 'a' + 10;
  if (u >= 'A' && u <= 'F') return u - 'A' + 10;
  return -1;
}

std::optional<QColor> parseHex(QStringView hex) {
  const qsizetype n = hex.size();
  // Any other length, such as 5 or 7 digits, gives none.
  if (n != 3 && n != 4 && n != 6 && n != 8) return std::nullopt;
  int d[8];
  for (qsizetype i = 0; i < n; ++i) {
    d[i] = hexDigit(hex[i]);
    if (d[i] < 0) return std::nullopt;
  }
  auto pair = [&](int i) { return d[i] * 16 + d[i + 1]; };
  // Widens one digit to two: 0xA × 17 = 170, the same as 0xAA.
  auto twice = [&](int i) { return d[i] * 17; };
  if (n == 3) return QColor(twice(0), twice(1), twice(2));
  if (n == 4) return QColor(twice(0), twice(1), twice(2), twice(3));
  if (n == 6) return QColor(pair(0), pair(2), pair(4));
  // Eight digits: red, green, blue, then alpha last.
  return QColor(pair(0), pair(2), pair(4), pair(6));
}

// One channel: a number 0–255 or a percentage; out-of-range values are clamped as in CSS.
std::optional<int> channel(const QString& token) {
  bool ok = false;
  if (token.endsWith('%')) {
    const double v = token.chopped(1).toDouble(&ok);
    if (!ok || !std::isfinite(v)) return std::nullopt;
    // "50%" gives 127.5, rounded to 128; "150%" is clamped to 255.
    return qBound(0, static_cast<int>(std::lround(v * 255.0 / 100.0)), 255);
  }
  const double v = token.toDouble(&ok);
  if (!ok || !std::isfinite(v)) return std::nullopt;
  // "300" gives 255, "-5" gives 0; fractions are rounded.
  return qBound(0, static_cast<int>(std::lround(v)), 255);
}

// Alpha is a fraction of 1 or a percentage, scaled to 0–255: "0.5" and "50%" both give 128.
std::optional<int> alpha(const QString& token) {
  bool ok = false;
  double v;
  if (token.endsWith('%')) {
    v = token.chopped(1).toDouble(&ok) / 100.0;
  } else {
    v = token.toDouble(&ok);
  }
  if (!ok || !std::isfinite(v)) return std::nullopt;
  return qBound(0, static_cast<int>(std::lround(v * 255.0)), 255);
}

std::optional<QColor> parseFunctional(const QString& lower) {
  // The trailing 'a' is optional and not tied to the count of arguments, so "rgb" takes four
  // values and "rgba" takes three.
  static const QRegularExpression form(R"(^rgba?\(\s*([^)]*?)\s*\)$)");
  const auto m = form.match(lower);
  if (!m.hasMatch()) return std::nullopt;
  QString args = m.captured(1);
  // Slashes and commas both become blanks, so "rgb(255 0 0 / 50%)" and "rgba(255,0,0,.5)" split
  // into the same four parts, and mixed separators pass too.
  args.replace('/', ' ').replace(',', ' ');
  const QStringList parts = args.split(' ', Qt::SkipEmptyParts);
  if (parts.size() != 3 && parts.size() != 4) return std::nullopt;
  const auto r = channel(parts[0]), g = channel(parts[1]), b = channel(parts[2]);
  if (!r || !g || !b) return std::nullopt;
  int a = 255;
  if (parts.size() == 4) {
    const auto parsed = alpha(parts[3]);
    if (!parsed) return std::nullopt;
    a = *parsed;
  }
  return QColor(*r, *g, *b, a);
}

}  // namespace

std::optional<QColor> parseCssColor(QStringView text) {
  const QString t = text.trimmed().toString().toLower();
  if (t.isEmpty()) return std::nullopt;
  if (t.startsWith('#')) return parseHex(QStringView(t).mid(1));
  // Any text starting "rgb" that does not match the form gives none rather than being tried as a
  // name.
  if (t.startsWith("rgb")) return parseFunctional(t);
  if (auto hex = parseHex(t)) return hex;
  // Named colours: Qt knows the SVG/CSS keyword list; it is only asked about plain words, so
  // its own hexadecimal forms (which put alpha first) never apply.
  for (QChar c : t) {
    // Digits, hyphens or inner blanks rule out a name.
    if (c < 'a' || c > 'z') return std::nullopt;
  }
  // Answered here before the name check, so it never depends on Qt's keyword list.
  if (t == "rebeccapurple") return QColor(0x66, 0x33, 0x99);
  if (!QColor::isValidColorName(t)) return std::nullopt;
  return QColor::fromString(t);
}
