/*
 * Draws one kit picture from a manifest row with QPainter on a transparent image. paintAsset sets
 * up an antialiased painter and calls paintInto, which picks a routine by the row's kind; the
 * "glyph" kind then picks by its "shape" parameter and draws on a 100-unit square. The routines
 * take colours from one Ink built from the optional "color" parameter and share small helpers for
 * strokes, outlined fills and regular polygons. An unrecognised kind or shape sets the error text
 * and yields a null image.
 */
#include "asset_painter.h"

#include <QtGui/QLinearGradient>
#include <QtGui/QPainter>
#include <QtGui/QPainterPath>
#include <QtGui/QRadialGradient>

#include <cmath>
#include <functional>
#include <map>
#include <numbers>

namespace {

// Light by default: a tint multiplied in or painted source-in then shows its own colour.
const QColor kLight(0xF4, 0xF4, 0xF4);

struct Ink {
  QColor base, shade, line;
};

// With a colour, the shade and outline are that colour passed through QColor::darker with factors
// 118 and 150; without one, the light default keeps a fixed dark grey outline.
Ink inkFor(const AssetRow& row) {
  if (auto c = row.param("color")) {
    const QColor base(QString::fromStdString(*c));
    return {base, base.darker(118), base.darker(150)};
  }
  // A light picture keeps a dark outline: tinted it shows the tint inside a clear edge, and drawn
  // as it is on a light card its shape still reads.
  return {kLight, kLight.darker(118), QColor(0x3A, 0x3A, 0x3A)};
}

// Glyphs are designed on a 100-unit square, centred in the picture.
void toUnitSquare(QPainter& p, int w, int h) {
  // Example: a 64x48 picture uses side 48, shifts 8 pixels right and scales by 0.48, so unit
  // (50,50) lands at pixel (32,24); translating before scaling keeps the shift in pixels.
  const qreal side = std::min(w, h);
  p.translate((w - side) / 2.0, (h - side) / 2.0);
  p.scale(side / 100.0, side / 100.0);
}

QPen pen(const QColor& c, qreal width) {
  return QPen(c, width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

void disc(QPainter& p, QPointF c, qreal r, const QColor& fill) {
  p.setPen(Qt::NoPen);
  p.setBrush(fill);
  p.drawEllipse(c, r, r);
}

// A shape filled with the base colour and outlined with the line colour.
void solid(QPainter& p, const QPainterPath& path, const Ink& ink, qreal outline = 4) {
  // The outline is stroked centred on the path edge, so half its width lies over the fill.
  p.setPen(pen(ink.line, outline));
  p.setBrush(ink.base);
  p.drawPath(path);
}

QPainterPath polygon(std::initializer_list<QPointF> points) {
  QPainterPath path;
  bool first = true;
  for (const QPointF& pt : points) {
    if (first)
      path.moveTo(pt);
    else
      path.lineTo(pt);
    first = false;
  }
  path.closeSubpath();
  return path;
}

QPainterPath regular(int sides, QPointF c, qreal r, qreal turn = 0) {
  QPainterPath path;
  for (int i = 0; i < sides; ++i) {
    // The −π/2 offset points angle zero straight up, so the first vertex sits above the centre
    // unless `turn` rotates it; regular(4, c, r) is a diamond with corners at top, right, bottom
    // and left.
    const qreal a = turn - std::numbers::pi / 2 + i * 2 * std::numbers::pi / sides;
    const QPointF pt(c.x() + r * std::cos(a), c.y() + r * std::sin(a));
    if (i == 0)
      path.moveTo(pt);
    else
      path.lineTo(pt);
  }
  path.closeSubpath();
  return path;
}

void pips(QPainter& p, int n, QPointF centre, qreal spacing, qreal r, const QColor& c) {
  for (int i = 0; i < n; ++i) {
    // The row is centred on `centre`: for n = 3 and spacing 11 the x offsets are −11, 0 and 11; n
    // of zero or less draws nothing.
    const qreal x = centre.x() + (i - (n - 1) / 2.0) * spacing;
    disc(p, {x, centre.y()}, r, c);
  }
}

void blade(QPainter& p, const Ink& ink, QPointF from, QPointF to, qreal width) {
  QPainterPath path;
  const QPointF d = to - from;
  const qreal len = std::hypot(d.x(), d.y());
  // n is the unit normal of from→to scaled to half the width; the shoulders sit one full width
  // back from `to`, so the blade ends in a point at `to`.
  const QPointF n(-d.y() / len * width / 2, d.x() / len * width / 2);
  path.moveTo(from + n);
  path.lineTo(to - d / len * width + n);
  path.lineTo(to);
  path.lineTo(to - d / len * width - n);
  path.lineTo(from - n);
  path.closeSubpath();
  solid(p, path, ink, 3);
}

void handle(QPainter& p, const Ink& ink, QPointF from, QPointF to, qreal width = 7) {
  // The outline stroke is 3 units wider and the shade stroke goes over it, leaving 1.5 units of
  // outline on each side.
  p.setPen(pen(ink.line, width + 3));
  p.drawLine(from, to);
  p.setPen(pen(ink.shade, width));
  p.drawLine(from, to);
}

void weapon(QPainter& p, const Ink& ink, int n) {
  // n picks one of fourteen weapons, 0 to 13; any other value draws nothing and the glyph still
  // succeeds.
  switch (n) {
    case 0:  // sword and shield
      blade(p, ink, {30, 78}, {70, 18}, 12);
      solid(p, polygon({{20, 50}, {46, 50}, {46, 70}, {33, 86}, {20, 70}}), ink);
      break;
    case 1:  // great sword
      blade(p, ink, {26, 80}, {78, 14}, 22);
      handle(p, ink, {16, 92}, {28, 78});
      break;
    case 2:  // long sword
      blade(p, ink, {24, 82}, {86, 12}, 10);
      handle(p, ink, {12, 94}, {24, 82});
      break;
    case 3:  // dual blades
      blade(p, ink, {22, 82}, {58, 18}, 10);
      blade(p, ink, {78, 82}, {42, 18}, 10);
      break;
    case 4:  // lance
      handle(p, ink, {14, 88}, {60, 40}, 8);
      solid(p, polygon({{54, 46}, {88, 10}, {62, 52}}), ink);
      solid(p, regular(6, {28, 62}, 16), ink);
      break;
    case 5:  // gunlance
      handle(p, ink, {14, 88}, {58, 42}, 10);
      solid(p, polygon({{52, 48}, {88, 12}, {64, 56}}), ink);
      disc(p, {60, 46}, 7, ink.line);
      break;
    case 6:  // hammer
      handle(p, ink, {20, 90}, {60, 36});
      solid(p, polygon({{40, 18}, {78, 10}, {88, 40}, {50, 50}}), ink);
      break;
    case 7:  // hunting horn
      handle(p, ink, {18, 90}, {52, 48});
      solid(p, regular(5, {64, 34}, 26), ink);
      disc(p, {64, 34}, 9, ink.line);
      break;
    case 8:  // switch axe
      handle(p, ink, {18, 90}, {64, 26});
      solid(p, polygon({{50, 30}, {84, 14}, {88, 52}, {60, 44}}), ink);
      break;
    case 9:  // charge blade
      blade(p, ink, {34, 84}, {70, 14}, 16);
      solid(p, polygon({{16, 46}, {40, 40}, {44, 70}, {22, 80}}), ink);
      break;
    case 10:  // insect glaive
      handle(p, ink, {12, 88}, {88, 12}, 6);
      solid(p, polygon({{74, 16}, {92, 8}, {84, 26}}), ink);
      solid(p, polygon({{26, 84}, {8, 92}, {16, 74}}), ink);
      break;
    case 11:  // light bowgun
      solid(p, polygon({{14, 44}, {80, 38}, {86, 50}, {50, 56}, {40, 74}, {28, 72}, {30, 56}, {14, 56}}),
            ink);
      break;
    case 12:  // heavy bowgun
      solid(p, polygon({{8, 36}, {90, 30}, {92, 56}, {56, 62}, {48, 84}, {30, 82}, {32, 62}, {8, 60}}), ink);
      disc(p, {74, 44}, 6, ink.line);
      break;
    case 13: {  // bow
      QPainterPath arc;
      arc.moveTo(30, 10);
      arc.quadTo(92, 50, 30, 90);
      // The limb is stroked, not filled: a wide outline stroke, the base stroke over it, then a
      // thin shade string joining the two limb ends.
      p.setPen(pen(ink.line, 12));
      p.setBrush(Qt::NoBrush);
      p.drawPath(arc);
      p.setPen(pen(ink.base, 7));
      p.drawPath(arc);
      p.setPen(pen(ink.shade, 2));
      p.drawLine(QPointF(30, 10), QPointF(30, 90));
      break;
    }
    default:
      break;
  }
}

void armour(QPainter& p, const Ink& ink, const std::string& part) {
  // Anything not matched by the first four parts is drawn as legs; glyph passes only the five
  // armour shapes.
  if (part == "helm") {
    QPainterPath path;
    path.moveTo(20, 70);
    path.cubicTo(18, 20, 82, 20, 80, 70);
    path.lineTo(64, 70);
    path.lineTo(60, 52);
    path.lineTo(40, 52);
    path.lineTo(36, 70);
    path.closeSubpath();
    solid(p, path, ink);
  } else if (part == "chest") {
    solid(p, polygon({{18, 24}, {38, 16}, {50, 26}, {62, 16}, {82, 24}, {76, 84}, {24, 84}}), ink);
  } else if (part == "arms") {
    solid(p, polygon({{30, 14}, {62, 14}, {66, 56}, {80, 70}, {70, 88}, {40, 88}, {34, 60}}), ink);
  } else if (part == "waist") {
    solid(p, polygon({{14, 34}, {86, 34}, {80, 56}, {62, 74}, {38, 74}, {20, 56}}), ink);
  } else {  // legs
    solid(p, polygon({{28, 12}, {48, 12}, {48, 86}, {22, 88}}), ink);
    solid(p, polygon({{52, 12}, {72, 12}, {78, 88}, {52, 86}}), ink);
  }
}

void note(QPainter& p, const Ink& ink, int variant) {
  // The head is a line-coloured disc under a smaller base disc, leaving a 4-unit ring.
  disc(p, {36, 74}, 15, ink.line);
  disc(p, {36, 74}, 11, ink.base);
  p.setPen(pen(ink.line, 8));
  p.drawLine(QPointF(48, 72), QPointF(48, 14));
  p.setPen(pen(ink.base, 4));
  // The base stroke is 2 units shorter at each end than the outline stroke, so the outline also
  // closes over the stem's ends.
  p.drawLine(QPointF(48, 70), QPointF(48, 16));
  // A variant of zero or less still draws one flag; each further flag hangs 14 units lower, so
  // three flags start at y 16, 30 and 44.
  const int flags = variant <= 0 ? 1 : variant;
  for (int i = 0; i < flags; ++i) {
    const qreal y = 16 + i * 14;
    solid(p, polygon({{48, y}, {78, y + 12}, {78, y + 20}, {48, y + 8}}), ink, 3);
  }
}

bool glyph(QPainter& p, const AssetRow& row, const Ink& ink, std::string& error) {
  // A missing shape compares as "" and ends in the unknown-shape error; a missing or unparsable n
  // counts as 0.
  const std::string shape = row.param("shape").value_or("");
  const int n = row.intParam("n", 0);
  // The unit-square transform is set once here, so every shape below is written in 0..100
  // coordinates.
  toUnitSquare(p, row.width, row.height);
  if (shape == "question") {
    disc(p, {50, 50}, 44, ink.shade);
    disc(p, {50, 50}, 38, ink.base);
    QPainterPath hook;
    hook.moveTo(36, 38);
    hook.cubicTo(36, 18, 66, 18, 64, 38);
    hook.cubicTo(62, 50, 50, 50, 50, 62);
    p.setPen(pen(ink.line, 9));
    p.setBrush(Qt::NoBrush);
    p.drawPath(hook);
    disc(p, {50, 76}, 6, ink.line);
  } else if (shape == "forbid") {
    p.setPen(pen(ink.base, 12));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(50, 50), 36, 36);
    p.drawLine(QPointF(26, 74), QPointF(74, 26));
  } else if (shape == "shield") {
    QPainterPath path;
    path.moveTo(50, 8);
    path.lineTo(86, 22);
    path.cubicTo(86, 60, 70, 80, 50, 94);
    path.cubicTo(30, 80, 14, 60, 14, 22);
    path.closeSubpath();
    solid(p, path, ink);
    p.setPen(pen(ink.shade, 5));
    p.drawLine(QPointF(50, 20), QPointF(50, 82));
  } else if (shape == "house") {
    solid(p, polygon({{10, 48}, {50, 12}, {90, 48}, {80, 48}, {80, 88}, {20, 88}, {20, 48}}), ink);
    disc(p, {50, 66}, 0, ink.line);
    p.setPen(Qt::NoPen);
    p.setBrush(ink.line);
    p.drawRect(QRectF(42, 62, 16, 26));
  } else if (shape == "hammer") {
    handle(p, ink, {24, 88}, {56, 44});
    solid(p, polygon({{36, 22}, {70, 10}, {82, 36}, {48, 48}}), ink);
  } else if (shape == "book") {
    solid(p, polygon({{50, 24}, {86, 14}, {86, 80}, {50, 90}}), ink);
    solid(p, polygon({{50, 24}, {14, 14}, {14, 80}, {50, 90}}), ink);
  } else if (shape == "person" || shape == "anon") {
    // "anon" only adds a shade backdrop disc behind the same figure as "person".
    if (shape == "anon") disc(p, {50, 50}, 48, ink.shade);
    disc(p, {50, 34}, 16, ink.line);
    disc(p, {50, 34}, 13, ink.base);
    QPainterPath body;
    body.moveTo(18, 90);
    body.cubicTo(18, 56, 82, 56, 82, 90);
    body.closeSubpath();
    solid(p, body, ink);
  } else if (shape == "weapon") {
    weapon(p, ink, n);
  } else if (shape == "helm" || shape == "chest" || shape == "arms" || shape == "waist" || shape == "legs") {
    armour(p, ink, shape);
  } else if (shape == "talisman") {
    p.setPen(pen(ink.shade, 4));
    p.drawLine(QPointF(50, 6), QPointF(50, 24));
    solid(p, regular(6, {50, 58}, 34), ink);
    // The inner hexagon is turned by π/6, so its corners point left and right while the outer one
    // points up; it is filled with the shade colour.
    solid(p, regular(6, {50, 58}, 16, std::numbers::pi / 6), {ink.shade, ink.shade, ink.line});
  } else if (shape == "set") {
    solid(p, polygon({{16, 20}, {56, 10}, {60, 62}, {36, 86}, {14, 60}}), ink);
    solid(p, polygon({{40, 28}, {84, 20}, {86, 70}, {62, 92}, {40, 70}}), ink);
  } else if (shape == "ring" || shape == "ringfill") {
    p.setPen(pen(ink.line, 14));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(50, 50), 36, 36);
    p.setPen(pen(ink.base, 9));
    p.drawEllipse(QPointF(50, 50), 36, 36);
    // "ringfill" adds a shade disc and m pips in the base colour, one by default; a plain ring
    // shows a bar when n is 0 and otherwise n pips in the line colour.
    if (shape == "ringfill") {
      disc(p, {50, 50}, 24, ink.shade);
      pips(p, row.intParam("m", 1), {50, 50}, 11, 4, ink.base);
    } else if (n == 0) {
      p.setPen(pen(ink.shade, 6));
      p.drawLine(QPointF(32, 50), QPointF(68, 50));
    } else {
      pips(p, n, {50, 50}, 11, 4.5, ink.line);
    }
  } else if (shape == "jewel") {
    solid(p, polygon({{50, 16}, {80, 44}, {50, 84}, {20, 44}}), ink);
    p.setPen(pen(ink.shade, 3));
    for (int i = 0; i < n; ++i) {
      // The facet lines start at points spread evenly between x 30 and 70 and meet at the bottom
      // corner: n = 3 gives x 40, 50 and 60.
      const qreal x = 30 + (i + 1) * 40.0 / (n + 1);
      p.drawLine(QPointF(x, 44), QPointF(50, 80));
    }
    p.drawLine(QPointF(20, 44), QPointF(80, 44));
  } else if (shape == "check_on" || shape == "check_off") {
    QPainterPath box;
    box.addRoundedRect(QRectF(10, 10, 80, 80), 14, 14);
    solid(p, box, ink, 8);
    if (shape == "check_on") {
      // The check mark keeps its fixed colour whatever the ink.
      p.setPen(pen(QColor(0x99, 0x20, 0x46), 12));
      p.drawPolyline(QPolygonF({{26, 52}, {44, 70}, {76, 30}}));
    }
  } else if (shape == "tick") {
    disc(p, {50, 50}, 44, ink.base);
    p.setPen(pen(Qt::white, 12));
    p.drawPolyline(QPolygonF({{26, 52}, {44, 70}, {76, 32}}));
  } else if (shape == "back") {
    QPainterPath plate;
    plate.addRoundedRect(QRectF(4, 14, 92, 72), 18, 18);
    solid(p, plate, ink, 5);
    p.setPen(pen(QColor(0x2E, 0x1C, 0x08), 11));
    p.drawPolyline(QPolygonF({{58, 28}, {36, 50}, {58, 72}}));
  } else if (shape == "note") {
    note(p, ink, n);
  } else if (shape == "pip") {
    solid(p, polygon({{20, 20}, {92, 20}, {80, 80}, {8, 80}}), ink, 5);
  } else if (shape == "mark") {
    disc(p, {50, 50}, 46, ink.line);
    disc(p, {50, 50}, 40, ink.base);
    p.setPen(pen(Qt::white, 12));
    p.drawLine(QPointF(50, 24), QPointF(50, 56));
    disc(p, {50, 74}, 7, Qt::white);
  } else if (shape == "status") {
    disc(p, {50, 50}, 44, ink.base);
    QPainterPath wave;
    wave.moveTo(18, 56);
    wave.cubicTo(34, 30, 50, 80, 66, 50);
    wave.cubicTo(72, 40, 78, 40, 84, 46);
    p.setPen(pen(Qt::white, 8));
    p.setBrush(Qt::NoBrush);
    p.drawPath(wave);
  } else if (shape == "rapid") {
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 3; ++i) {
      // Three chevrons 24 units apart, each stroked as an outline with the base colour over it.
      const qreal x = 18 + i * 24;
      p.setPen(pen(ink.line, 14));
      p.drawPolyline(QPolygonF({{x, 22}, {x + 22, 50}, {x, 78}}));
      p.setPen(pen(ink.base, 8));
      p.drawPolyline(QPolygonF({{x, 22}, {x + 22, 50}, {x, 78}}));
    }
  } else if (shape == "eff") {
    disc(p, {50, 50}, 46, ink.line);
    // The arrow is white with a 1-unit white outline, so it shows cut out of the line-coloured
    // disc.
    solid(p, polygon({{50, 14}, {80, 50}, {62, 50}, {62, 84}, {38, 84}, {38, 50}, {20, 50}}),
          {Qt::white, Qt::white, Qt::white}, 1);
  } else if (shape == "camp") {
    // A tent; the main camp flies a pennant from its pole.
    solid(p, polygon({{8, 86}, {50, 18}, {92, 86}}), ink);
    // The door is a triangle filled and outlined in the line colour.
    solid(p, polygon({{40, 86}, {50, 58}, {60, 86}}), {ink.line, ink.line, ink.line}, 1);
    // Only n = 1 adds the pole and pennant; any other n gives a plain tent.
    if (n == 1) {
      p.setPen(pen(ink.line, 5));
      p.drawLine(QPointF(50, 20), QPointF(50, 4));
      solid(p, polygon({{52, 4}, {76, 10}, {52, 16}}), ink, 3);
    }
  } else if (shape == "craft") {
    solid(p, regular(4, {50, 50}, 44), ink, 6);
    disc(p, {50, 50}, 14, ink.line);
  } else {
    error = "unknown shape \"" + shape + "\"";
    return false;
  }
  return true;
}

void background(QPainter& p, int w, int h) {
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, QColor(0xEC, 0xE0, 0xC4));
  g.setColorAt(1, QColor(0xCF, 0xBC, 0x94));
  p.fillRect(QRect(0, 0, w, h), g);
  p.setPen(QPen(QColor(0xB8, 0xA2, 0x76, 60), 1));
  // Diagonal hatching every 24 pixels; starting at x = −h lets lines that begin left of the
  // picture still cross its lower left part.
  for (int x = -h; x < w; x += 24) p.drawLine(x, 0, x + h, h);
  // The vignette radius is half the diagonal, so it reaches the corners; it stays clear out to 60%
  // of the radius and then darkens toward the edge.
  QRadialGradient v(QPointF(w / 2.0, h / 2.0), std::hypot(w, h) / 2);
  v.setColorAt(0.6, QColor(0, 0, 0, 0));
  v.setColorAt(1, QColor(0x4A, 0x30, 0x10, 90));
  p.fillRect(QRect(0, 0, w, h), v);
}

// A nine-slice panel: parchment inside a double frame, ornaments in the corner borders.
void panel(QPainter& p, const AssetRow& row, const std::vector<int>& s, const Ink& ink) {
  const int w = row.width, h = row.height;
  // A row without a colour parameter uses fixed parchment and frame colours instead of the ink.
  const bool light = !row.param("color");
  const QColor paper = light ? QColor(0xF6, 0xEE, 0xDA) : ink.base;
  const QColor frame = light ? QColor(0x9A, 0x78, 0x48) : ink.line;
  p.fillRect(QRect(0, 0, w, h), paper);
  p.setPen(QPen(frame, 2));
  p.setBrush(Qt::NoBrush);
  if (s[1] > 0) {
    p.drawRect(QRectF(3, 3, w - 6, h - 6));
    p.setPen(QPen(frame, 1));
    p.drawRect(QRectF(7.5, 7.5, w - 15, h - 15));
  } else {
    p.drawLine(QPointF(0, h - 3), QPointF(w, h - 3));
  }
  // The ornament radius is a quarter of the smaller of the left and top borders (the left alone
  // when the top is 0), at least 2; integer division makes left 24 and top 16 give 4.
  const qreal r = std::max(2, std::min(s[0], s[1] > 0 ? s[1] : s[0]) / 4);
  // slice l and t are border widths, while r and b are the coordinates where the right and bottom
  // borders start, so the right ornament sits halfway between r and w: w 96 and r 72 give x 84.
  // With top 0 both ornaments sit just above the bottom line.
  for (QPointF c : {QPointF(s[0] / 2.0, s[1] > 0 ? s[1] / 2.0 : h - r - 5),
                    QPointF(w - (w - s[2]) / 2.0, s[1] > 0 ? s[1] / 2.0 : h - r - 5)}) {
    p.setPen(Qt::NoPen);
    p.setBrush(frame);
    p.drawPath(regular(4, c, r));
  }
  if (s[1] > 0) {
    // The bottom pair relies on the no-pen, frame-brush state set by the loop above.
    for (QPointF c :
         {QPointF(s[0] / 2.0, h - (h - s[3]) / 2.0), QPointF(w - (w - s[2]) / 2.0, h - (h - s[3]) / 2.0)}) {
      p.drawPath(regular(4, c, r));
    }
  }
}

// A nine-slice band: flat centre, shaped ends inside the left and right borders.
void band(QPainter& p, const AssetRow& row, const std::vector<int>& s, const Ink& ink) {
  const qreal w = row.width, h = row.height;
  // As in panel, s[2] is a coordinate, so `right` is the right border's width; the ends point at
  // mid-height and the flat edges begin at 60% of each border's width.
  const qreal left = s[0], right = w - s[2];
  QPainterPath shape;
  shape.moveTo(left * 0.6, 0);
  shape.lineTo(w - right * 0.6, 0);
  shape.lineTo(w, h / 2);
  shape.lineTo(w - right * 0.6, h);
  shape.lineTo(left * 0.6, h);
  shape.lineTo(0, h / 2);
  shape.closeSubpath();
  QLinearGradient g(0, 0, 0, h);
  g.setColorAt(0, ink.base);
  g.setColorAt(1, ink.shade);
  p.setPen(Qt::NoPen);
  p.setBrush(g);
  p.drawPath(shape);
  p.setPen(QPen(ink.line, 1));
  // Hairlines at 0.5 and h − 0.5 fall on pixel centres, so the 1-pixel lines stay sharp.
  p.drawLine(QPointF(left * 0.6, 0.5), QPointF(w - right * 0.6, 0.5));
  p.drawLine(QPointF(left * 0.6, h - 0.5), QPointF(w - right * 0.6, h - 0.5));
}

void ornament(QPainter& p, const AssetRow& row, const Ink& ink) {
  const qreal w = row.width, h = row.height;
  // Any non-zero mirror flips horizontally; translating by w first keeps the flipped drawing
  // inside the picture.
  if (row.intParam("mirror", 0)) {
    p.translate(w, 0);
    p.scale(-1, 1);
  }
  QPainterPath curl;
  curl.moveTo(2, h / 2);
  curl.cubicTo(w * 0.35, h * 0.05, w * 0.55, h * 0.95, w * 0.8, h / 2);
  // Stroke widths follow the height with floors of 2 and 1 pixels; the base stroke over the line
  // stroke gives an outlined curl.
  p.setPen(pen(ink.line, std::max(2.0, h / 8)));
  p.setBrush(Qt::NoBrush);
  p.drawPath(curl);
  p.setPen(pen(ink.base, std::max(1.0, h / 14)));
  p.drawPath(curl);
  p.setPen(Qt::NoPen);
  p.setBrush(ink.base);
  // The end diamond sits at 88% of the width, its radius limited by both width and height.
  p.drawPath(regular(4, {w * 0.88, h / 2}, std::min(w * 0.12, h * 0.4)));
}

bool paintInto(QPainter& p, const AssetRow& row, std::string& error) {
  const Ink ink = inkFor(row);
  const int w = row.width, h = row.height;
  const std::string& kind = row.kind;
  // Used only by panel and band: a missing or malformed slice sets the error and stops painting.
  auto needSlice = [&](std::vector<int>& s) {
    auto slice = row.slice();
    if (!slice) {
      error = "nine-slice picture without slice=l,t,r,b";
      return false;
    }
    s = *slice;
    return true;
  };
  // glyph reports its own success, including its unknown-shape error.
  if (kind == "glyph") return glyph(p, row, ink, error);
  if (kind == "background") {
    background(p, w, h);
  } else if (kind == "panel") {
    std::vector<int> s;
    if (!needSlice(s)) return false;
    panel(p, row, s, ink);
  } else if (kind == "band") {
    std::vector<int> s;
    if (!needSlice(s)) return false;
    band(p, row, s, ink);
  } else if (kind == "iconframe") {
    // The radius parameter is meant for a 64-pixel frame and scales with width: the default 8
    // becomes 16 at w = 128.
    const qreal r = row.intParam("radius", 8) * w / 64.0;
    QPainterPath box;
    box.addRoundedRect(QRectF(2, 2, w - 4, h - 4), r, r);
    p.setPen(QPen(ink.shade, 3));
    p.setBrush(QColor(255, 255, 255, 96));
    p.drawPath(box);
  } else if (kind == "line") {
    QLinearGradient g(0, 0, w, 0);
    g.setColorAt(0, QColor(255, 255, 255, 230));
    g.setColorAt(1, QColor(255, 255, 255, 40));
    p.fillRect(QRect(0, 2, w, h - 4), g);
    p.fillRect(QRect(0, 2, w, 1), ink.shade);
    p.fillRect(QRect(0, h - 3, w, 1), ink.shade);
  } else if (kind == "ornament") {
    ornament(p, row, ink);
  } else if (kind == "pattern") {
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 150));
    const qreal step = h;
    // Diamonds one height apart, the first half a step in, each with a radius of a third of the
    // height.
    for (qreal x = step / 2; x < w; x += step) p.drawPath(regular(4, {x, h / 2.0}, h / 3.0));
  } else if (kind == "placeholder") {
    p.fillRect(QRect(0, 0, w, h), QColor(0xD8, 0xD2, 0xC6));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xB0, 0xA8, 0x98));
    p.drawPath(polygon({{w * 0.15, h * 0.8},
                        {w * 0.42, h * 0.38},
                        {w * 0.6, h * 0.62},
                        {w * 0.7, h * 0.5},
                        {w * 0.85, h * 0.8}}));
    p.drawEllipse(QPointF(w * 0.72, h * 0.28), h * 0.1, h * 0.1);
  } else if (kind == "button" || kind == "cell") {
    QPainterPath box;
    box.addRoundedRect(QRectF(1, 1, w - 2, h - 2), h / 4.0, h / 4.0);
    QLinearGradient g(0, 0, 0, h);
    g.setColorAt(0, ink.base.lighter(kind == "cell" ? 115 : 105));
    g.setColorAt(1, ink.base);
    p.setPen(QPen(ink.line, 1.5));
    p.setBrush(g);
    p.drawPath(box);
  } else if (kind == "connector") {
    // The characters after the last '_' in the name pick arms from the centre: 1 up, 2 left, 3
    // right, 4 down, others ignored; "conn_23" thus draws one full horizontal line. With no '_',
    // npos + 1 wraps to 0 and the whole name is read.
    const std::string digits = row.name.substr(row.name.find_last_of('_') + 1);
    // The width is 3 pixels for pictures at least 20 wide, otherwise 2; flat caps end each arm
    // exactly at the centre and the edge.
    p.setPen(QPen(ink.base, std::max(2, w >= 20 ? 3 : 2), Qt::SolidLine, Qt::FlatCap));
    const qreal cx = w / 2.0, cy = h / 2.0;
    for (char d : digits) {
      switch (d) {
        case '1':
          p.drawLine(QPointF(cx, 0), QPointF(cx, cy));
          break;
        case '2':
          p.drawLine(QPointF(0, cy), QPointF(cx, cy));
          break;
        case '3':
          p.drawLine(QPointF(cx, cy), QPointF(w, cy));
          break;
        case '4':
          p.drawLine(QPointF(cx, cy), QPointF(cx, h));
          break;
        default:
          break;
      }
    }
  } else if (kind == "bar") {
    p.fillRect(QRect(0, 0, w, h), ink.base);
    // The top quarter is lighter, at least one row high.
    p.fillRect(QRect(0, 0, w, std::max(1, h / 4)), ink.base.lighter(130));
  } else if (kind == "logo") {
    const qreal side = std::min(w, h);
    // Only a square logo gets the dark rounded tile, with corners a sixth of its side; other
    // shapes draw the ring and triangle straight on transparency.
    if (w == h) {
      QPainterPath tile;
      tile.addRoundedRect(QRectF(0, 0, w, h), side / 6, side / 6);
      p.fillPath(tile, QColor(0x2E, 0x1C, 0x08));
    }
    const QPointF c(w / 2.0, h / 2.0);
    p.setPen(QPen(QColor(0xF2, 0xC2, 0x1D), side / 12));
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(c, side * 0.36, side * 0.36);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x99, 0x20, 0x46));
    p.drawPath(regular(3, c, side * 0.22));
  } else {
    error = "unknown kind \"" + kind + "\"";
    return false;
  }
  return true;
}

}  // namespace

QImage paintAsset(const AssetRow& row, std::string& error) {
  QImage image(row.width, row.height, QImage::Format_ARGB32_Premultiplied);
  // Filled transparent so whatever a routine leaves unpainted stays clear.
  image.fill(Qt::transparent);
  {
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    if (!paintInto(p, row, error)) return {};
  }
  return image;
}
