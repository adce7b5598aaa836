/*
 * Small drawing helpers on the shared Canvas, all in the 100-unit square the pictogram files draw
 * in. They cover ink sets, polyline strokes, outlined shafts, blades and badges, and fixed
 * outlines of a flame, a drop and a bolt.
 */
#include "pictogram_parts.h"

#include <cmath>

namespace pictogram_parts {

Ink colourInk(Argb base) {
  // The shade and line are the base mixed with opaque black by 0.25 and 0.7, so a single colour
  // gives a full ink set.
  return {base, mixArgb(base, 0xFF000000, 0.25), mixArgb(base, 0xFF000000, 0.7)};
}

void solid(Canvas& c, const Path& p, const Ink& ink, double outline) {
  c.outlined(p, ink.fill, ink.line, outline);
}

void line(Canvas& c, std::initializer_list<Point> points, double width, Argb argb) {
  Path p;
  bool first = true;
  for (const Point& q : points) {
    if (first)
      p.moveTo(q.x, q.y);
    else
      p.lineTo(q.x, q.y);
    first = false;
  }
  c.stroke(p, width, argb);
}

// A thick bar with a dark edge: handles, shafts.
void shaft(Canvas& c, Point a, Point b, double width, const Ink& ink) {
  // The wider dark stroke goes first and the shade over it, leaving a kOutline-wide edge on each
  // side. A width of 6 gives a 15-unit dark bar under a 6-unit shade.
  line(c, {a, b}, width + 2 * kOutline, ink.line);
  line(c, {a, b}, width, ink.shade);
}

// A blade from `from` to a point at `to`.
Path bladePath(Point from, Point to, double width) {
  // from and to must differ, since len divides. nx, ny is the half-width normal, and bx, by is
  // where the point begins, one width back from to. From (0,0) to (0,100) with width 10 gives
  // (−5,0), (−5,90), (0,100), (5,90), (5,0).
  const double dx = to.x - from.x, dy = to.y - from.y, len = std::hypot(dx, dy);
  const double nx = -dy / len * width / 2, ny = dx / len * width / 2;
  const double bx = to.x - dx / len * width, by = to.y - dy / len * width;
  Path p;
  p.polygon(
      {{from.x + nx, from.y + ny}, {bx + nx, by + ny}, to, {bx - nx, by - ny}, {from.x - nx, from.y - ny}});
  return p;
}

void blade(Canvas& c, Point from, Point to, double width, const Ink& ink) {
  solid(c, bladePath(from, to, width), ink);
  // A shade groove runs from 10% to 80% of the way along the blade.
  line(c,
       {{from.x + (to.x - from.x) * 0.1, from.y + (to.y - from.y) * 0.1},
        {from.x + (to.x - from.x) * 0.8, from.y + (to.y - from.y) * 0.8}},
       1.6, ink.shade);
}

void guard(Canvas& c, Point at, double dx, double dy, const Ink& ink) {
  shaft(c, {at.x - dx, at.y - dy}, {at.x + dx, at.y + dy}, 6, ink);
}

// A round badge behind a coloured mark: the element and ailment marks fill their box.
void badge(Canvas& c, Argb dark, Argb light) {
  Path disc;
  disc.circle(50, 50, 47);
  c.fill(disc, Canvas::linear({50, 3}, {50, 97}, light, dark));
  Path rim;
  rim.circle(50, 50, 45);
  c.stroke(rim, 3, withAlpha(0xFFFFFFFF, 90));
}

Path flamePath(double s) {
  Path p;
  p.moveTo(50, 50 - 42 * s)
      .cubicTo(50 + 22 * s, 50 - 20 * s, 50 + 34 * s, 50, 50 + 28 * s, 50 + 20 * s)
      .cubicTo(50 + 22 * s, 50 + 40 * s, 50 - 22 * s, 50 + 42 * s, 50 - 28 * s, 50 + 20 * s)
      .cubicTo(50 - 32 * s, 50 + 2 * s, 50 - 16 * s, 50 - 10 * s, 50 - 10 * s, 50 - 26 * s)
      .cubicTo(50 - 4 * s, 50 - 14 * s, 50, 50 - 10 * s, 50 + 4 * s, 50 - 6 * s)
      .cubicTo(50 + 8 * s, 50 - 20 * s, 50 + 4 * s, 50 - 32 * s, 50, 50 - 42 * s)
      .close();
  return p;
}

Path dropPath(double cx, double cy, double r) {
  Path p;
  // The tip sits 2r above the centre and the base 1.3r below it: for cy 50 and r 10, the drop runs
  // from 30 to 63.
  p.moveTo(cx, cy - 2 * r)
      .cubicTo(cx + r * 0.4, cy - r, cx + r, cy - r * 0.3, cx + r, cy + r * 0.3)
      .cubicTo(cx + r, cy + r * 1.1, cx + r * 0.5, cy + r * 1.3, cx, cy + r * 1.3)
      .cubicTo(cx - r * 0.5, cy + r * 1.3, cx - r, cy + r * 1.1, cx - r, cy + r * 0.3)
      .cubicTo(cx - r, cy - r * 0.3, cx - r * 0.4, cy - r, cx, cy - 2 * r)
      .close();
  return p;
}

Path boltPath() {
  Path p;
  p.polygon({{58, 8}, {24, 54}, {46, 54}, {36, 92}, {76, 40}, {54, 40}, {66, 8}});
  return p;
}

}  // namespace pictogram_parts
